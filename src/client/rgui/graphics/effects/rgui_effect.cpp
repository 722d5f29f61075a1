/*
 * Lets engine renderers below a node behave as part of the interface. On waking, the effect joins
 * an order group and gathers its renderers; from then on the group sets their sorting order,
 * OnRender keeps their clip rectangle up to date, and a callback after the canvases passes on the
 * combined alpha of the canvas groups above. A new clip or alpha is sent only when it differs from
 * the one remembered. Disabling leaves the group and lifts the clip, and destroying also
 * unregisters the renderers' property blocks.
 */
#include "client/rgui/graphics/effects/rgui_effect.h"

#include "base/log.h"
#include "client/assets/materials/material_mgr.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"
#include "client/rgui/graphics/effects/rgui_srp_effect.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/view/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Lightfoot {
namespace {

using Blocks = RGUIMaterialPropertyBlocks;

constexpr bool kNotShared = false;
constexpr float kDepthTestAlways = 8.0f;
// EffectRenderers is handed these setters, so the values it writes land in RGUI's own property
// blocks.
constexpr RendererBlocks kBlocks{Blocks::SetPropertyBlockInt, Blocks::SetPropertyBlockFloat,
                                 Blocks::SetPropertyBlockVector};

// The last conversion of any effect, since the effects of one list all have the same mask. Nothing stops effect
// roots, so the memo is the process's.
Rect globalLastVaildClipRect = RGUINode::kUnclipped;
Vector4 globalLastMaterialClipRect;

/// The least and the greatest x and y.
const Vector4& ToScreen(const Rect& clipRect, const Transform& canvas, const Camera& camera) {
    if (std::exchange(globalLastVaildClipRect, clipRect) != clipRect) {
        globalLastMaterialClipRect = EffectRenderers::ToScreenRect(clipRect, canvas, camera);
    }
    return globalLastMaterialClipRect;
}

}  // namespace

void Fields(RGUIArchive& archive, RGUIEffectItem& item) {
    archive.Value("isIgnoreTimeScale", item.isIgnoreTimeScale);
    archive.Value("needOffZTest", item.needOffZTest);
    archive.Value("orderOffset", item.orderOffset);
    archive.Value("overrideSortingOrder", item.overrideSortingOrder);
    archive.Value("maskable", item.maskable);
    archive.Value("raycastTarget", item.raycastTarget);
}

Handle<Canvas> RGUIEffect::GetOrderSharingCanvas() const {
    const RGUICom* canvas = node->GetComInParentNodes(ComType::Canvas, {.includeSelf = true, .includeInactive = true});
    return canvas ? canvas->GetComponent().As<Canvas>() : nullptr;
}

void RGUIEffect::SetOverrideOrder(int order, int /*orderInterval*/, int maxOrder, int& incOrder) {
    incOrder = renderers.SetOverrideOrder(order, maxOrder, settings.overrideSortingOrder, settings.orderOffset);
}

void RGUIEffect::ReadInPool(int index) {
    settings = GetItem<RGUIEffectItem>(index);
    maskable = settings.maskable;
    raycastTarget = settings.raycastTarget;
}

void RGUIEffect::OnAwakeInNodeTree() {
    ResetRootCanvas();
    GatherRenderers();
}

void RGUIEffect::OnEnableInNodeTree() {
    RGUIGraphic::OnEnableInNodeTree();
    // Looked up afresh, since OnDisableInNodeTree gave up the group and the clip.
    ResetSurroundings();
    if (settings.needOffZTest) {
        renderers.SetFloat(kBlocks, Blocks::ShaderID::zTest, kDepthTestAlways);
    }
    RGUIRunners::AddPostRenderCanvasesUpdate(this);
}

void RGUIEffect::OnDisableInNodeTree() {
    RGUIGraphic::OnDisableInNodeTree();
    LeaveRootCanvas();
    RemoveClip();
    RGUIRunners::RemovePostRenderCanvasesUpdate(this);
}

void RGUIEffect::OnDestroyInNodeTree() {
    RGUIGraphic::OnDestroyInNodeTree();
    // OnAwakeInNodeTree already joins a group, so an effect that is destroyed without having been
    // enabled still has to leave it here.
    LeaveRootCanvas();
    RemoveClip();
    // Emptied before the loop, so the effect no longer holds a renderer whose blocks are gone.
    // RemoveClip has to come earlier, while the list is still filled.
    EffectRenderers gone = std::exchange(renderers, {});
    for (const EffectRenderers::Item& item : gone.GetItems()) {
        Blocks::UnRegister(item.renderer);
    }
}

void RGUIEffect::OnRender() {
    RGUIGraphic::OnRender();
    // A move to another parent can change the root canvas, the masks and the canvas groups, so all
    // of them are looked up again.
    if (IsActiveAndEnabled() && node->HasFlag(RGUINodeFlag::ParentTransformPathChange)) {
        ResetSurroundings();
    }
    TryUpdateClipRect();
}

void RGUIEffect::OnPostWillRenderCanvases() {
    float alpha = 1.0f;
    // Two groups at 0.5 give 0.25. A group counts only while its own object is active, and a
    // handle that has gone is passed over.
    for (const Handle<CanvasGroup>& group : canvasGroupList) {
        if (group && group->GetGameObject()->IsActiveSelf()) {
            alpha *= group->GetAlpha();
        }
    }
    if (std::exchange(canvasGroupAlpha, alpha) != alpha) {
        renderers.SetFloat(kBlocks, Blocks::ShaderID::alphaMultiplier, alpha);
    }
}

void RGUIEffect::GatherRenderers() {
    auto* effect = ComAs<RGUISRPEffect>(GetCom(ComType::SRPEffect));
    if (effect) {
        effect->assetMask = AssetMaskFlag::UI;
    }
    // An SRP effect supplies its own list, in which entries may be missing; otherwise the
    // renderers below the node are taken, inactive ones too.
    for (const Handle<Renderer>& renderer :
         effect ? effect->ListRenderers() : node->GetComponentsInChildren<Renderer>(/*includeInactive=*/true)) {
        if (renderer) {
            renderer->GetGameObject()->SetLayer(GameLayers::UIEffect1);
            renderers.Adopt(renderer);
        } else if (!renderer && SystemInfos::GetIsInsideNetWork()) {
            Log::Error("[RGUIEffect] Awake出错，需要重新提取SRPEffect, {0}", node->GetName());
        }
    }
}

void RGUIEffect::ResetSurroundings() {
    // This also zeroes materialClipRect, so the next OnRender that finds a clip sends it again
    // even if the rectangle is the same as before.
    RemoveClip();
    ResetRootCanvas();
    ResetCanvasGroupList();
}

void RGUIEffect::ResetRootCanvas() {
    // Waking and enabling both come through here, so the effect leaves first and is not entered
    // twice.
    LeaveRootCanvas();
    groupCanvas = RGUIOverrideOrderGroupMgr::Instance().AddToGroup(this);
}

void RGUIEffect::LeaveRootCanvas() {
    RGUIOverrideOrderGroupMgr::Instance().RemoveFromGroup(this);
    groupCanvas = nullptr;
}

void RGUIEffect::ResetCanvasGroupList() {
    std::vector<RGUICom*> groups;
    // Inactive groups are listed too, because the list is rebuilt only when the surroundings are
    // reset, while OnPostWillRenderCanvases checks on every run which groups are active.
    node->GetComsInParentNodes(ComType::CanvasGroup, groups, {.includeSelf = true, .includeInactive = true});
    canvasGroupList.clear();
    for (const RGUICom* group : groups) {
        canvasGroupList.push_back(group->GetComponent().As<CanvasGroup>());
    }
}

void RGUIEffect::TryUpdateClipRect() {
    if (!groupCanvas) {
        return;
    }
    if (!node->parent->HasFlag(RGUINodeFlag::UseRectMas2DClipRect)) {
        RemoveClip();
        return;
    }
    const Handle<Camera> camera = groupCanvas->GetWorldCamera();
    // Without a camera the rectangle cannot be converted, and whatever clip was sent before stays
    // in force.
    if (!camera) {
        return;
    }
    const Vector4 clip = ToScreen(node->parent->clipRect, *groupCanvas->GetTransform(), *camera);
    int mask = 0;
    // The clip is remembered only once the keyword's mask is found. Until then the comparison
    // still shows a difference, and a later OnRender tries again.
    if (clip != materialClipRect && WebGLBridge::OptimizeShaderKeywordAsset::TryGetMask("Mask_ClipRect", mask)) {
        materialClipRect = clip;
        renderers.EnableClip(kBlocks, mask, clip);
    }
}

void RGUIEffect::RemoveClip() {
    materialClipRect = {};
    renderers.DisableClip(kBlocks);
}

}  // namespace Lightfoot
