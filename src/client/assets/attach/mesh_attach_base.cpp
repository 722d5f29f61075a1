/*
 * Loads meshes by id and puts them on renderers and on particle shapes, polling until each has
 * arrived. For renderers, TryGetMesh keeps one load record per entry of meshs at the same index,
 * picks the level of detail when it makes the record, and applies the result once. Any change of
 * level or ids therefore has to drop the records through TryReleaseMesh before asking again.
 * Particle shapes have no levels: their slots are set up once and are used again after a release.
 */
#include "client/assets/attach/mesh_attach_base.h"

#include "client/assets/typed/mesh_pools.h"
#include "client/shell/system_infos.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics/colliders.h"

namespace Lightfoot {
namespace {

// Levels 0 to 2 choose a mesh; from this one on a renderer is given none.
constexpr int kLevelWithoutMesh = 3;

template <class Items>
void ChangePriority(Items& items, LoadPriority& current, LoadPriority wanted) {
    // The exchange stores the new priority in any case and yields the old one for the comparison.
    // A lower priority thus counts for later polls, but is not pushed to the slots.
    if (wanted > std::exchange(current, wanted)) {
        for (auto& item : items) {
            item.slot.RaisePriority(wanted);
        }
    }
}

void SetShape(const Handle<ParticleSystem>& system, const Handle<Mesh>& mesh) {
    if (system) {
        system->shape.mesh = mesh;
        // Without a mesh the shape is switched off, and it comes back on with the mesh.
        system->shape.enabled = static_cast<bool>(mesh);
    }
}

}  // namespace

void MeshAttachBase::TryDynamicEnable(int lodLevel) {
    if (lodEnableMethod != LodEnableMethod::DynamicEnable) {
        return;
    }
    // Existing records keep the id they were made with, so a new level needs them gone. A first
    // call with level 0 equals the initial value and releases nothing; it goes straight on to ask.
    if (std::exchange(dynamicUseLodLevel, lodLevel) != lodLevel) {
        TryReleaseMesh();
    }
    // Lets UpdateMeshes go on polling. It is not reset on release, so after a disable the next
    // updates load again at the last level.
    isHadDynamicEnable = true;
    TryGetMesh(/*isRetryDownloadAgain=*/false);
}

void MeshAttachBase::ListAttachAssets(std::vector<AttachAsset>& assets) {
    for (const MeshItem& item : meshs) {
        assets.push_back({item.guidStrId, &ClassOf<Mesh>()});
    }
}

const MeshAttachBase::MeshItem* MeshAttachBase::GetMeshItem(const Handle<Renderer>& renderer) const {
    const auto found = std::ranges::find(meshs, renderer, &MeshItem::renderer);
    return found == meshs.end() ? nullptr : &*found;
}

void MeshAttachBase::ChangeRendererUseMeshData(const Handle<Renderer>& renderer, int guidStrId, int guidStrIdLod1,
                                               int guidStrIdLod2) {
    const MeshItem wanted{renderer, guidStrId, guidStrIdLod1, guidStrIdLod2};
    bool hasChanged = false;
    for (MeshItem& item : meshs) {
        // Equal ids are left alone, which avoids a needless reload of the whole list.
        if (item.renderer == wanted.renderer && item != wanted) {
            item = wanted;
            hasChanged = true;
        }
    }
    if (hasChanged) {
        TryReleaseMesh();
        TryGetMesh(/*isRetryDownloadAgain=*/false);
    }
}

void MeshAttachBase::SetLoadPriority(LoadPriority priority) {
    ChangePriority(loadedMeshAssets, loadPriority, priority);
}

void MeshAttachBase::EnableMeshes() {
    if (lodEnableMethod != LodEnableMethod::DynamicEnable) {
        TryGetMesh(/*isRetryDownloadAgain=*/true);
    }
}

void MeshAttachBase::UpdateMeshes() {
    if (lodEnableMethod != LodEnableMethod::DynamicEnable || isHadDynamicEnable) {
        TryGetMesh(/*isRetryDownloadAgain=*/false);
    }
}

void MeshAttachBase::TryReleaseMesh() {
    for (MeshLoadedItem& loaded : loadedMeshAssets) {
        loaded.slot.Release();
    }
    loadedMeshAssets.clear();
}

bool MeshAttachBase::IsWaiting() const {
    // True of an empty list as well, so IsWaiting is false before anything was asked; callers need
    // HasAsked beside it.
    return !std::ranges::all_of(loadedMeshAssets, &MeshLoadedItem::isSettled);
}

void MeshAttachBase::SetEngineMesh(Renderer& renderer, const Handle<Mesh>& mesh, const Object& owner) {
    if (auto* skinned = renderer.As<SkinnedMeshRenderer>()) {
        skinned->SetSharedMesh(mesh);
    } else if (renderer.Is<MeshRenderer>()) {
        // The mesh of a MeshRenderer sits in the filter next to it. A collider on the same object
        // gets the same mesh, so that collisions match what is drawn.
        if (const auto filter = renderer.GetGameObject()->GetComponent<MeshFilter>()) {
            filter->SetSharedMesh(mesh);
        }
        if (const auto collider = renderer.GetGameObject()->GetComponent<MeshCollider>()) {
            collider->SetSharedMesh(mesh);
        }
    } else if (auto* particles = renderer.As<ParticleSystemRenderer>()) {
        // Makes room for a first entry if there is none; further meshes stay as they are.
        particles->meshes.resize(std::max<size_t>(particles->meshes.size(), 1));
        particles->meshes.front() = mesh;
    } else {
        Log::Error("[MeshAttach] TryGetMesh, 不支持的Renderer类似应该在脚本生成时剔除, {0}, {1}", owner.GetName(),
                   renderer.GetName());
    }
}

// A missing level falls back to a more detailed one. With ids 10, 11 and 0 at dynamic level 2, the
// third is not above 0, so the second test passes and 11 is chosen.
int MeshAttachBase::ChooseGuid(const MeshItem& item) const {
    if (item.guidStrIdLod2 > 0 && (dynamicUseLodLevel == 2 || lodEnableMethod == LodEnableMethod::AutoEnableLevel2)) {
        return item.guidStrIdLod2;
    }
    if (item.guidStrIdLod1 > 0 && (dynamicUseLodLevel >= 1 || lodEnableMethod == LodEnableMethod::AutoEnableLevel1)) {
        return item.guidStrIdLod1;
    }
    return item.guidStrId;
}

void MeshAttachBase::TryGetMesh(bool isRetryDownloadAgain) {
    for (size_t index = 0; index < meshs.size() && SystemInfos::GetIsAssetBundle(); ++index) {
        const MeshItem& item = meshs[index];
        const bool needsMesh = item.renderer && dynamicUseLodLevel < kLevelWithoutMesh;
        // Records are added in index order, so record n belongs to item n. Reordering meshs
        // without a release would break this pairing.
        if (index == loadedMeshAssets.size()) {
            loadedMeshAssets.push_back({AssetSlot(MeshPools::pools)});
            loadedMeshAssets.back().slot.Resolve(needsMesh ? ChooseGuid(item) : 0);
        }
        MeshLoadedItem& loaded = loadedMeshAssets[index];
        // A settled record is not applied again, so a mesh set on the renderer from elsewhere
        // later on is not overwritten.
        if (loaded.isSettled) {
            continue;
        }
        // needsMesh is worked out anew at each call: if the renderer dies during the load, the
        // record settles without a poll, and IsWaiting does not hang on it. At level 3 it settles
        // at once, and a live renderer is handed the empty slot.
        loaded.isSettled = !needsMesh || loaded.slot.Poll(loadPriority, isRetryDownloadAgain, memoryTag);
        if (loaded.isSettled && item.renderer) {
            ApplyMesh(index, loaded.slot);
        }
    }
}

void ShapeMeshAttachBase::SetLoadPriority(LoadPriority priority) {
    ChangePriority(loadedMeshAssets, loadPriority, priority);
}

void ShapeMeshAttachBase::TryGetMesh(bool isRetryDownloadAgain) {
    TryInitialize();
    for (auto& [particleSystem, slot] : loadedMeshAssets) {
        // A loaded slot is skipped, so the shape is set once per load.
        if (!slot.IsLoaded() && slot.Poll(loadPriority, isRetryDownloadAgain)) {
            SetShape(particleSystem, slot.GetAsset().As<Mesh>());
        }
    }
}

void ShapeMeshAttachBase::TryReleaseMesh() {
    // The entries stay, unlike those of MeshAttachBase, because TryInitialize will not build them
    // a second time.
    for (MeshLoadedItem& loaded : loadedMeshAssets) {
        loaded.slot.Release();
    }
}

void ShapeMeshAttachBase::TryInitialize() {
    // The flag is set even when asset bundles are not in use, so the first call decides for good,
    // and entries added to meshs afterwards are not seen.
    if (std::exchange(isInitialized, true) || !SystemInfos::GetIsAssetBundle()) {
        return;
    }
    for (const ShapeMeshItem& item : meshs) {
        SetShape(item.particleSystem, nullptr);
        // A dead system or an id that does not resolve gets no entry; a live system without a mesh
        // keeps its shape switched off.
        if (AssetSlot slot(MeshPools::pools); item.particleSystem && slot.Resolve(item.guidStrId)) {
            loadedMeshAssets.push_back({item.particleSystem, std::move(slot)});
        }
    }
}

}  // namespace Lightfoot
