/*
 * Manages groups of materials by id: one made from the component's own list, and further ones that
 * callers add. Triggers go to all groups while the component is active and otherwise wait, with
 * their bits joined, for EnableGroups. The groups do the loading and releasing of textures; the
 * references to the shared materials are separate, taken by TakeSharedMaterials and given back by
 * ReleaseMaterials.
 */
#include "client/assets/materials/material_attach_base.h"

#include "client/assets/materials/material_datas.h"
#include "client/loading/tables/webgl_database.h"

namespace Lightfoot {
namespace {

// Callers cannot replace or remove this group, since AddAttachItem and RemoveAttachItem turn away
// negative ids.
constexpr int kOwnGroupId = -1;

}  // namespace

void MaterialAttachBase::EnableMaterial(const Handle<Material>& material, EnableTriggerFlag flag, bool useLod) {
    if (!material) {
        return;
    }
    isUseLod = useLod;
    if (isActive) {
        EnableInGroups(material, flag);
    } else {
        // Joining the bits keeps every waiting trigger: Actor and then Scene give 2 | 8 = 10, and
        // the textures later stay until both are dropped.
        waitEnableDic[material] |= ToUnderlying(flag);
    }
}

void MaterialAttachBase::EnableAllMaterials(EnableTriggerFlag flag, bool useLod) {
    for (const MaterialItem& item : materials) {
        EnableMaterial(item.material, flag, useLod);
    }
}

void MaterialAttachBase::DisableMaterial(const Handle<Material>& material, EnableTriggerFlag flag) {
    if (!IsInitialized()) {
        return;
    }
    waitEnableDic.Remove(material);
    for (auto& [id, group] : attachGroupDic) {
        group.DisableMaterial(material, flag);
    }
}

bool MaterialAttachBase::IsMaterialCanRendering(const Handle<Material>& material) const {
    const auto agrees = [&](const auto& entry) { return entry.second.IsMaterialCanRendering(material); };
    return IsInitialized() && material && std::ranges::all_of(attachGroupDic, agrees);
}

bool MaterialAttachBase::IsAllMaterialCanRendering() const {
    return std::ranges::all_of(materials, [&](const MaterialItem& item) {
        // A material without textures to load counts as ready, even before the first enabling.
        return item.properties.empty() || IsMaterialCanRendering(item.material);
    });
}

void MaterialAttachBase::SetLoadPriority(LoadPriority priority) {
    // A lower priority is noted for later loads but leaves those under way as they are.
    if (priority > loadPriority) {
        for (const auto& [id, group] : attachGroupDic) {
            group.TryChangePriority(priority);
        }
    }
    loadPriority = priority;
}

void MaterialAttachBase::AddAttachItem(int id, std::span<const MaterialItem> items) {
    if (id < 0) {
        return;
    }
    // Has to come before the new group is inserted. IsInitialized only asks whether there is a
    // group, so with this one in place first, the component's own would never be made.
    TryInitialize();
    // Releases the textures of an earlier group with this id, which Initialize would forget
    // without releasing.
    RemoveAttachItem(id);
    AttachItem& group = attachGroupDic[id];
    group.Initialize(items);
    group.TryEnableMatAttach(loadPriority, isUseLod, memoryTag);
}

void MaterialAttachBase::RemoveAttachItem(int id) {
    if (id < 0) {
        return;
    }
    if (std::optional<AttachItem> group = attachGroupDic.Take(id)) {
        group->TryDisableMatAttach();
    }
}

void MaterialAttachBase::GetAttachABNames(OrderedSet<std::string>& bundleNames) {
    std::vector<AttachAsset> assets;
    ListAttachAssets(assets);
    for (const AttachAsset& asset : assets) {
        // A texture whose id has no path in the database is left out.
        if (const std::optional<WebGLDatabase::AssetPath> path = WebGLDatabase::GuidToPath(asset.guidStrId)) {
            bundleNames.Add(path->abName);
        }
    }
}

void MaterialAttachBase::ListAttachAssets(std::vector<AttachAsset>& assets) {
    for (const MaterialItem& item : materials) {
        // Asks the table by id instead of reading item.properties, so the result does not depend
        // on whether the items have been filled in.
        for (const MaterialTexture& texture : MaterialDatas::GetSharedMaterialAttachTextures(item.materialId)) {
            assets.push_back({texture.assetGuidStrId, &ClassOf<Texture>()});
        }
    }
}

void MaterialAttachBase::TakeSharedMaterials() {
    for (const RendererItem& item : renderers) {
        // The reference is taken even where the renderer is gone, because ReleaseMaterials gives
        // one back for every item without looking at the renderer.
        const Handle<Material> material = MaterialDatas::GetSharedMaterial(item.materialId);
        if (item.renderer) {
            item.renderer->SetSharedMaterial(material);
        }
    }
    for (MaterialItem& item : materials) {
        item.TakeSharedMaterial();
    }
}

void MaterialAttachBase::ReleaseMaterials() const {
    for (const RendererItem& item : renderers) {
        MaterialDatas::ReleaseSharedMaterial(item.materialId);
    }
    for (const MaterialItem& item : materials) {
        MaterialDatas::ReleaseSharedMaterial(item.materialId);
    }
}

void MaterialAttachBase::EnableGroups() {
    TryInitialize();
    isActive = true;
    // Waiting triggers go before the general enabling below. The other way round, an automatic
    // material would be enabled already and would not note its trigger bits, so the first
    // DisableMaterial would release it whatever the flag.
    for (const auto& [material, flags] : std::exchange(waitEnableDic, {})) {
        EnableInGroups(material, EnableTriggerFlag{flags});
    }
    for (auto& [id, group] : attachGroupDic) {
        group.TryEnableMatAttach(loadPriority, isUseLod, memoryTag);
    }
}

void MaterialAttachBase::DisableGroups() {
    isActive = false;
    waitEnableDic.Clear();
    for (auto& [id, group] : attachGroupDic) {
        group.TryDisableMatAttach();
    }
}

// Leaves no groups, so IsInitialized is false again and the next enabling copies the materials
// afresh.
void MaterialAttachBase::DestroyGroups() {
    // A group that was added while the component was disabled still holds its textures.
    for (auto& [id, group] : std::exchange(attachGroupDic, {})) {
        group.TryDisableMatAttach();
    }
}

void MaterialAttachBase::TryInitialize() {
    if (IsInitialized()) {
        return;
    }
    for (MaterialItem& item : materials) {
        // The group gets copies of the items, so their texture lists have to be current before it
        // is made.
        item.properties = MaterialDatas::GetSharedMaterialAttachTextures(item.materialId);
    }
    // The group is inserted even when there are no materials, which is what marks the component as
    // initialized.
    attachGroupDic[kOwnGroupId].Initialize(materials);
}

void MaterialAttachBase::EnableInGroups(const Handle<Material>& material, EnableTriggerFlag flags) {
    for (auto& [id, group] : attachGroupDic) {
        group.EnableMaterial(material, flags, loadPriority, isUseLod, memoryTag);
    }
}

}  // namespace Lightfoot
