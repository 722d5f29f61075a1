/*
 * Shares one material item among the renderers that use the same id and streams its textures in
 * two stages. AddRenderer builds the items, InitializeAttach hands them to the attach item, and
 * StartLoadMaterial runs the low stage, whose end makes the waiting renderers drawable. Range
 * changes put items on a wait list or cancel them, and Update works that list off once the full
 * stage has been started. Entries, lists and lastAdded point into sharedMaterialDic, so its items
 * must stay where they are until Release.
 */
#include "client/scene/streaming/material_streamer.h"

#include "base/log.h"
#include "base/strings.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/typed/texture_pools.h"
#include "client/loading/tables/webgl_database.h"
#include "client/render/settings/render_enums.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {
namespace {

using MemoryTag = WebGLMemory::MemoryTag;

bool IsKnown(const MaterialTexture& texture) {
    // A low id of 0 or below means that the texture has no low version, which is no error. A
    // positive one must be found as well.
    return WebGLDatabase::GuidToPath(texture.assetGuidStrId) &&
           (texture.assetGuidStrIdLod1 <= 0 || WebGLDatabase::GuidToPath(texture.assetGuidStrIdLod1));
}

bool HasSceneLod(const MaterialTexture& texture) {
    const auto path = WebGLDatabase::GuidToPath(texture.assetGuidStrIdLod1);
    return path && Contains(path->abName, MaterialStreamer::kLodBundleMark);
}

/// Renderer::SetSharedMaterial without the call for a renderer that holds the material already, as the renderers of
/// a streamed scene do, which its node tree has given theirs.
void GiveMaterial(Renderer& renderer, const Handle<Material>& material) {
    const std::vector<Handle<Material>>& held = renderer.GetSharedMaterials();
    if (held.empty() || held.front() != material) {
        renderer.SetSharedMaterial(material);
    }
}

}  // namespace

void MaterialStreamer::AddRenderer(Renderer& renderer, int materialId) {
    // Renderers of one material tend to stand together, so the item found last is tried first. Another is found by a
    // call of its own, after which this one starts again, so that the common path needs no stack frame: a scene switch
    // adds thousands of renderers.
    const bool isFoundLast = materialId == 0 || (lastAdded && lastAdded->attach.materialId == materialId);
    if (!isFoundLast || renderers.size() == renderers.capacity()) [[unlikely]] {
        AddAfterPreparing(renderer, materialId);
        return;
    }
    if (materialId == 0) {
        renderers.emplace_back();
        GiveMaterial(renderer, nullptr);
        return;
    }
    const Handle<Material>& material = lastAdded->attach.material;
    // When no shared material was found the entry stays null, and TryLoadMaterial then passes the
    // renderer over.
    renderers.push_back({.material = material ? lastAdded : nullptr});
    GiveMaterial(renderer, material);
}

[[gnu::noinline]] void MaterialStreamer::AddAfterPreparing(Renderer& renderer, int materialId) {
    if (renderers.size() == renderers.capacity()) {
        // The room doubles from 1 to 2 to 4 and so on, which keeps the copying small over many
        // additions.
        renderers.reserve(std::max<size_t>(1, 2 * renderers.size()));
    }
    if (materialId != 0 && (!lastAdded || lastAdded->attach.materialId != materialId)) {
        lastAdded = &sharedMaterialDic[materialId];
        // An attach id of 0 marks an item that the map has just created. Its shared material is
        // taken once here, however many renderers follow, and Release gives it back once.
        if (MaterialItem& item = *lastAdded; item.attach.materialId == 0) {
            item.attach.materialId = materialId;
            item.attach.isAutoEnable = false;
            item.attach.TakeSharedMaterial();
        }
    }
    // Both conditions of the common path now hold, so this call does not come back here.
    AddRenderer(renderer, materialId);
}

void MaterialStreamer::InitializeAttach(std::string_view name) {
    sceneName = name;
    std::vector<AttachMaterial> materials;
    for (const auto& [id, item] : sharedMaterialDic) {
        materials.push_back(item.attach);
    }
    attachItem.Initialize(materials);
}

void MaterialStreamer::StartLoadMaterial(bool isLod, LoadCompletion complete) {
    if (!isLod && lodLoadState != LoadState::LoadSucc) {
        Log::Error(tooEarlyMessage);
        return;
    }
    isInFullStage = !isLod;
    loadCompleteCallback = std::move(complete);
    // An unknown texture ends the low stage at once with false. The state still becomes LoadSucc,
    // so renderers are shown and the full stage can follow.
    if (isLod && !TryCheckVaildLodMateralAttach()) {
        Log::Error("[SceneMaterialLoader] 资源需要重新提取, 否则将影响渲染效果! {0}", sceneName);
        FinishLodLoading(false);
    } else if (lodLoadState == LoadState::LoadSucc) {
        // The full stage reports here straight away, without waiting for its textures, which load
        // later as renderers come into range.
        Complete(loadCompleteCallback, true);
    } else {
        StartLodLoading();
        // Checked at once, so a stage with no material to wait for ends within this call.
        UpdateLodLoading();
    }
}

bool MaterialStreamer::TryCheckVaildLodMateralAttach() const {
    return std::ranges::all_of(sharedMaterialDic, [](const auto& entry) {
        return std::ranges::all_of(entry.second.attach.properties, IsKnown);
    });
}

void MaterialStreamer::StartLodLoading() {
    lodLoadState = LoadState::Loading;
    for (const auto& [id, item] : sharedMaterialDic) {
        const AttachMaterial& attach = item.attach;
        // A material takes part only if each of its textures has a low version in the marked
        // bundles. The test for emptiness is needed because all_of is true for an empty list.
        if (!attach.properties.empty() && std::ranges::all_of(attach.properties, HasSceneLod)) {
            wailLoadLodMaterialList.push_back(&attach);
            attachItem.EnableMaterial(attach.material, EnableTriggerFlag::Scene, LoadPriority::WxSync, true,
                                      MemoryTag::Defualt);
        }
    }
}

void MaterialStreamer::UpdateLodLoading() {
    // A failed material is no longer waited for, but hasLodFailed remembers it over the frames. If
    // one of three fails in the first frame and the others are ready in the fifth, the stage ends
    // in the fifth and reports false.
    std::erase_if(wailLoadLodMaterialList, [this](const AttachMaterial* attach) {
        const bool hasFailed = MaterialPools::IsMatAssetFailed(attach->material);
        hasLodFailed |= hasFailed;
        return hasFailed || attachItem.IsMaterialCanRendering(attach->material);
    });
    if (wailLoadLodMaterialList.empty()) {
        FinishLodLoading(!hasLodFailed);
    }
}

void MaterialStreamer::FinishLodLoading(bool isSuccess) {
    // Set before the completion runs, since that may ask for the full stage.
    lodLoadState = LoadState::LoadSucc;
    // Only waiting renderers need the update now. The others get theirs in TryLoadMaterial when
    // they come into range.
    for (const RendererEntry& entry : renderers) {
        if (entry.waiting) {
            entry.waiting->SetIsMaterialCanRendering(true);
        }
    }
    Complete(loadCompleteCallback, isSuccess);
}

void MaterialStreamer::OnRangeChanged(int rendererIndex, CullingRenderItem& cullingItem) {
    if (cullingItem.isActive) {
        TryLoadMaterial(rendererIndex, cullingItem);
    } else {
        TryCancelLoadMaterial(rendererIndex);
    }
}

void MaterialStreamer::TryLoadMaterial(int rendererIndex, CullingRenderItem& cullingItem) {
    RendererEntry& entry = renderers.at(rendererIndex);
    if (!entry.material) {
        return;
    }
    // Once the low stage has ended the renderer may be drawn, though its full textures are still
    // to come.
    if (lodLoadState == LoadState::LoadSucc && !cullingItem.isMaterialCanRendering) {
        cullingItem.SetIsMaterialCanRendering(true);
    }
    MaterialItem& item = *entry.material;
    // This state means that the full textures have been asked for, not that they have arrived.
    if (item.loadState == LoadState::LoadSucc) {
        return;
    }
    const uint32_t mask = cullingItem.renderer->GetRenderingLayerMask();
    // One renderer with the high-priority bit raises the material for all that share it, and the
    // flag stays set when that renderer leaves.
    item.highPriority |= (mask & ToUnderlying(RenderingLayerMask::HighPriorityLoad)) != 0;
    // A cancelled item is still in the list.
    if (std::exchange(item.loadState, LoadState::WaitLoad) == LoadState::None) {
        waitLoadMaterialList.push_back(&item);
    }
    // Each renderer counts once, so a second call while it waits leaves waitingCount as it is.
    if (!std::exchange(entry.waiting, &cullingItem)) {
        ++item.waitingCount;
    }
}

void MaterialStreamer::TryCancelLoadMaterial(int rendererIndex) {
    RendererEntry& entry = renderers.at(rendererIndex);
    // Only the last waiting renderer to leave cancels the material. An entry without a material
    // never has waiting set, so the pointer is not followed for it.
    if (std::exchange(entry.waiting, nullptr) && --entry.material->waitingCount == 0 &&
        entry.material->loadState == LoadState::WaitLoad) {
        entry.material->loadState = LoadState::LoadBeCancel;
    }
}

void MaterialStreamer::Update() {
    if (lodLoadState == LoadState::Loading) {
        UpdateLodLoading();
    } else if (isInFullStage) {
        // The first pass takes the high-priority items and resets the cancelled ones, and the
        // second takes the rest in the same frame. After both no item is left waiting, so the list
        // can be cleared.
        UpdateLoading(true);
        UpdateLoading(false);
        waitLoadMaterialList.clear();
    }
}

void MaterialStreamer::UpdateLoading(bool isOnlyHighPriority) {
    for (MaterialItem* item : waitLoadMaterialList) {
        if (item->loadState == LoadState::LoadBeCancel) {
            // Back to None, so that a later TryLoadMaterial puts the item on the list again.
            item->loadState = LoadState::None;
        } else if (item->loadState == LoadState::WaitLoad && (item->highPriority || !isOnlyHighPriority)) {
            item->loadState = LoadState::LoadSucc;
            // The Scene trigger that the low stage may have set is taken back first, and then set
            // again for the full textures.
            attachItem.DisableMaterial(item->attach.material, EnableTriggerFlag::Scene);
            attachItem.EnableMaterial(item->attach.material, EnableTriggerFlag::Scene, LoadPriority::High, false,
                                      MemoryTag::SceneTexture);
        }
    }
}

void MaterialStreamer::Release() {
    // The attach item lets go of the materials before their shared references are given back.
    attachItem.TryDisableMatAttach();
    for (const auto& [materialId, item] : sharedMaterialDic) {
        if (item.attach.material) {
            MaterialDatas::ReleaseSharedMaterial(materialId);
        }
    }
    // The next scene is often as large, so the emptied list keeps its room.
    std::vector<RendererEntry> emptied = std::move(renderers);
    emptied.clear();
    *this = MaterialStreamer(tooEarlyMessage);
    // The reset has also dropped lastAdded and both wait lists, whose pointers led into the old
    // map.
    renderers = std::move(emptied);
}

}  // namespace Lightfoot
