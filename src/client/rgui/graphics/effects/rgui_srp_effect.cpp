/*
 * Connects an interface node's life cycle to the shared effect logic. The record read from the
 * pool supplies the culling settings, and linking then turns its renderer ids into the list that
 * culling works on. Awake and destroy also report the effect to the material property blocks,
 * while enable and disable bracket the time in which it is updated each frame.
 */
#include "client/rgui/graphics/effects/rgui_srp_effect.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/graphics/attach/renderer_linker.h"
#include "client/rgui/graphics/attach/rgui_material_attach.h"
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, SRPEffectItem::RenderCullingItem& item) {
    archive.Link("renderer", item.rendererLinkId);
    archive.Value("size", item.size);
}

void Fields(RGUIArchive& archive, SRPEffectItem& item) {
    archive.Value("assetMask", item.assetMask);
    archive.Value("cullingFlag", item.cullingFlag);
    archive.Value("cullingNear", item.cullingNear);
    archive.Value("screenSizeCulling", item.screenSizeCulling);
    archive.Array("renderers", item.renderers, kAsByte);
}

void RGUISRPEffect::ReadInPool(int index) {
    const auto& item = GetItem<SRPEffectItem>(index);
    assetMask = item.assetMask;
    cullingFlag = item.cullingFlag;
    cullingNear = item.cullingNear;
    screenSizeCulling = item.screenSizeCulling;
    // This is a view of the record's own vector, not a copy, so the record has to stay in place
    // until linking has walked it.
    records = item.renderers;
}

void RGUISRPEffect::OnLinkInNodeTree() {
    RendererLinker linker(*node, "RGUISRPEffect");
    for (const auto& [rendererLinkId, size] : records) {
        cullingRendererList.push_back({linker.Next(rendererLinkId), size});
    }
}

void RGUISRPEffect::OnAwakeInNodeTree() {
    AwakeEffect();
    RGUIMaterialPropertyBlocks::OnEffectAwake(*this);
}

void RGUISRPEffect::OnEnableInNodeTree() {
    EnableEffect();
    RGUIRunners::AddUpdate(this);
}

void RGUISRPEffect::OnDisableInNodeTree() {
    // Undoes enabling in reverse order, so the runner has let go of the effect before its logic is
    // disabled.
    RGUIRunners::RemoveUpdate(this);
    DisableEffect();
}

void RGUISRPEffect::OnDestroyInNodeTree() {
    // The property blocks are told first, while the effect's own state still stands.
    RGUIMaterialPropertyBlocks::OnEffectDestroy(*this);
    DestroyEffect();
}

MaterialAttachBase* RGUISRPEffect::GetMaterialAttach() const {
    return static_cast<RGUIMaterialAttach*>(GetCom(ComType::MaterialAttach));
}

void RGUISRPEffect::GetInspectorInfo(AssetMaskFlag& assetMask, CullingFlag& cullingFlag, float& cullingNear,
                                     float& screenSizeCulling,
                                     const std::vector<RenderCullingItem>*& cullingRendererList,
                                     std::vector<MaterialActiveState>& materialActiveStates,
                                     std::vector<int>& renderingFlags) const {
    assetMask = this->assetMask;
    cullingFlag = this->cullingFlag;
    cullingNear = this->cullingNear;
    screenSizeCulling = this->screenSizeCulling;
    // Hands out a pointer into this component, which is valid only as long as the component lives.
    cullingRendererList = &this->cullingRendererList;
    // The caller's vectors may hold an earlier answer. Once emptied, they are filled in step, so
    // that the same index in both means the same renderer.
    materialActiveStates.clear();
    renderingFlags.clear();
    for (const RendererState& state : GetRendererStates()) {
        materialActiveStates.push_back(state.materialState);
        renderingFlags.push_back(ToUnderlying(state.renderingFlags));
    }
}

}  // namespace Lightfoot
