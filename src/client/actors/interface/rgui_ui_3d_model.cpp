/*
 * Keeps a register of the renderers and loading attachments below a node and works on the scene
 * from it. Enabling empties the register, joins the canvas group and gathers both anew, after
 * which SetOverrideOrder hands the group's orders to the renderers. OnUpdate reveals attachments,
 * adopts what they loaded and drops what now belongs to another model, while OnRender follows
 * changes of parent and of the clip rectangle. The clip reaches the materials through the shared
 * look. Clear undoes the whole and also leaves the group, so it has to come before joining.
 */
#include "client/actors/interface/rgui_ui_3d_model.h"

#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/actors/attach/rgui_game_objec_attach.h"
#include "client/render/order/effect_renderers.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/rgui/graphics/effects/rgui_srp_effect.h"
#include "client/shell/timing/srp_time.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kClearZDepthName = "UIClearZDepth";
constexpr bool kIncludeSelf = true;
constexpr bool kIncludeInactive = true;

RGUIOverrideOrderGroupMgr& Groups() {
    return RGUIOverrideOrderGroupMgr::Instance();
}

/// The nearest model at or above a node, active or not.
RGUIUI3DModel* FindModelAbove(const RGUINode& node, bool includeInactive) {
    return ComAs<RGUIUI3DModel>(node.GetComInParentNodes(
        ComType::UI3DModel, {.includeSelf = kIncludeSelf, .includeInactive = includeInactive}));
}

/// The effect root on a node or below it, among active nodes.
RGUISRPEffect* FindEffectBelow(const RGUINode& node) {
    return ComAs<RGUISRPEffect>(
        node.GetComInChildrenNodes(ComType::SRPEffect, {.includeSelf = kIncludeSelf, .isRecursion = true}));
}

std::vector<RGUIGameObjecAttach*> AttachesBelow(const RGUINode& node) {
    std::vector<RGUICom*> coms;
    node.GetComsInChildrenNodes(
        ComType::GameObjectAttach, coms,
        {.includeSelf = kIncludeSelf, .includeInactive = kIncludeInactive, .isRecursion = true});
    std::vector<RGUIGameObjecAttach*> attaches;
    for (RGUICom* com : coms) {
        if (auto* attach = ComAs<RGUIGameObjecAttach>(com)) {
            attaches.push_back(attach);
        }
    }
    return attaches;
}

std::vector<Handle<Renderer>> RenderersBelow(const RGUINode& node) {
    std::vector<Handle<Renderer>> renderers;
    node.GetRenderersInChildrenNodes(renderers, kIncludeSelf, kIncludeInactive);
    return renderers;
}

bool IsOnUITerrain(const Handle<Renderer>& renderer) {
    return renderer && Lightfoot::IsOnUITerrain(*renderer);
}

}  // namespace

Handle<GameObject> RGUIUI3DModel::GetTarget() const {
    return node ? node->GetGameObject() : Handle<GameObject>{};
}

void RGUIUI3DModel::Release() {
    LeaveGroup();
}

void RGUIUI3DModel::OnAwakeInNodeTree() {
    // The render pass, which finds the group and the clip, visits only dirty nodes.
    node->ClearFlag(RGUINodeFlag::IgnoreDirty);
    RGUINodeTree::SetDirty(node);
}

void RGUIUI3DModel::OnEnableInNodeTree() {
    // Clear goes first: it leaves the group and forgets the canvas, which would undo
    // ResetRootCanvas if the two were swapped. It also gives back what an earlier enabling
    // adopted.
    Clear();
    ResetRootCanvas();
    renderOrignalOrderDic.Clear();
    RefreshRendersInGameObject(node->GetGameObject());
    gameObjectAttaches.clear();
    RefreshAttachObjectInGameObject(node->GetGameObject());
    SetReOrderRender();
    RGUIRunners::AddUpdate(this);
}

void RGUIUI3DModel::OnDisableInNodeTree() {
    Clear();
    TryRemoveClip();
    RGUIRunners::RemoveUpdate(this);
}

void RGUIUI3DModel::OnDestroyInNodeTree() {
    Clear();
    TryRemoveClip();
    LeaveGroup();
}

void RGUIUI3DModel::RefreshRendersInGameObject(const Handle<GameObject>& object) {
    const RGUINode* owner = RGUINodeTree::GetNodeInGo(object);
    if (!owner) {
        return;
    }
    for (const Handle<Renderer>& renderer : RenderersBelow(*owner)) {
        if (!renderer) {
            continue;
        }
        MoveToUILayer(*renderer);
        // The first order seen is the renderer's own and must stay. An object can be gathered
        // again after the group has ordered it: a renderer of order 3 that now stands at 205 would
        // otherwise be recorded as 205.
        if (!renderOrignalOrderDic.Find(renderer)) {
            renderOrignalOrderDic.Add(renderer, renderer->GetSortingOrder());
        }
        RefreshModelMaterials(renderer, look);
    }
}

void RGUIUI3DModel::RefreshAttachObjectInGameObject(const Handle<GameObject>& object) {
    const RGUINode* owner = RGUINodeTree::GetNodeInGo(object);
    if (!owner) {
        return;
    }
    // Asks UpdateGoAttachVisiblility for another pass, since the attachments below are hidden from
    // here on and an earlier pass may have cleared the flag.
    isNeedCalcGoAttachRenderering = true;
    for (RGUIGameObjecAttach* attach : AttachesBelow(*owner)) {
        attach->SetIsForceRenderingOff(true);
        // One entry for each attachment, however often its object is gathered.
        if (std::ranges::none_of(gameObjectAttaches,
                                 [&](const HeldAttach& held) { return held.attach.Get() == attach; })) {
            gameObjectAttaches.push_back({attach, attach->node->GetTransformChildCount()});
        }
    }
}

void RGUIUI3DModel::RefreshAllMaterials() {
    for (const auto& [renderer, order] : renderOrignalOrderDic) {
        RefreshModelMaterials(renderer, look);
    }
}

void RGUIUI3DModel::LeaveGroup() {
    Groups().RemoveFromGroup(this);
}

void RGUIUI3DModel::ResetRootCanvas() {
    // Everything is let go before the search, so a node with no canvas scaler above it ends up
    // with no group and no root transform. SetClipRect and RefreshClearZDepthOrder then return at
    // once.
    LeaveGroup();
    groupCanvasNode = nullptr;
    rootCanvasTransform = {};
    groupCanvas = {};
    const RGUICanvasScaler* scaler = GetCanvasScalerInParent();
    if (!scaler) {
        return;
    }
    groupCanvas = Groups().AddToGroup(this);
    groupCanvasNode = scaler->node->canvasNode;
    rootCanvasTransform = scaler->node->transform;
}

void RGUIUI3DModel::SetReOrderRender() {
    Groups().SetGroupCanvasDirty(this);
}

void RGUIUI3DModel::SetOverrideOrder(int order, int /*orderInterval*/, int maxOrder, int& incOrder) {
    incOrder = 0;
    // An empty model reports 0 and leaves the clear-depth canvas as it is.
    if (renderOrignalOrderDic.size() == 0) {
        return;
    }
    incOrder = OrderModelRenderers(renderOrignalOrderDic, order, maxOrder, overrideSortingOrder);
    RefreshClearZDepthOrder();
}

void RGUIUI3DModel::RefreshClearZDepthOrder() {
    if (!groupCanvasNode) {
        return;
    }
    RGUINode* clearDepth = groupCanvasNode->FindChildNodeByName(kClearZDepthName, false);
    if (!clearDepth) {
        return;
    }
    // The node may have been saved inactive, so it is switched on here. This class does not switch
    // it off again.
    clearDepth->SetGoActive(true);
    clearZDepthCanvas = clearDepth->canvas;
    if (clearZDepthCanvas && groupCanvasNode->canvas) {
        // The group's last order, one above the highest that the renderers can get.
        clearZDepthCanvas->SetOverrideSorting(true);
        // With a group canvas at order 200 and an interval of 100, this gives 200 + 100 - 1 = 299.
        clearZDepthCanvas->SetSortingOrder(groupCanvasNode->canvas->GetSortingOrder() +
                                           Groups().GetGroupCanvasOrderInterval() - 1);
    }
}

void RGUIUI3DModel::OnUpdate() {
    UpdateGoAttachVisiblility();
    // Only CheckAttacheObject moves lastCheckChildTime on, so the wait of 0.1 seconds applies
    // while attachments are held. With none held, the checks below run on every update.
    if (Time::GetTime() - lastCheckChildTime < kAttachCheckSeconds) {
        return;
    }
    if (!gameObjectAttaches.empty()) {
        CheckAttacheObject();
    }
    TryRemoveInvalidRenders();
    TryRemoveInvalidGameObjectAttach();
    CheckCanvasOrder();
}

void RGUIUI3DModel::UpdateGoAttachVisiblility() {
    if (!isNeedCalcGoAttachRenderering || gameObjectAttaches.empty()) {
        return;
    }
    // One live renderer that is still forced off keeps all the attachments hidden, so they do not
    // show ahead of the model. The flag stays set and the next update tries again.
    for (const auto& [renderer, order] : renderOrignalOrderDic) {
        if (renderer && renderer->IsForceRenderingOff()) {
            return;
        }
    }
    isNeedCalcGoAttachRenderering = false;
    for (const HeldAttach& held : gameObjectAttaches) {
        if (RGUIGameObjecAttach* attach = held.attach.Get()) {
            attach->SetIsForceRenderingOff(false);
        }
    }
}

void RGUIUI3DModel::CheckAttacheObject() {
    lastCheckChildTime = Time::GetTime();
    // Adopting renderers may change nothing here, but choose first and act afterwards all the same.
    std::vector<RGUIGameObjecAttach*> loaded;
    // Loaded attachments leave the list as they are collected, so each is adopted once. Those
    // still loading stay for a later check.
    std::erase_if(gameObjectAttaches, [&](const HeldAttach& held) {
        RGUIGameObjecAttach* attach = held.attach.Get();
        if (!attach || !attach->IsLoadComplete()) {
            return false;
        }
        loaded.push_back(attach);
        return true;
    });
    for (RGUIGameObjecAttach* attach : loaded) {
        if (RGUISRPEffect* effect = FindEffectBelow(*attach->node)) {
            effect->DisableOptimizeInUI();
        }
        // Renderers that came with the load were not below the node when the attachment was taken,
        // so they are gathered now.
        RefreshRendersInGameObject(attach->node->GetGameObject());
    }
    if (!loaded.empty()) {
        SetReOrderRender();
    }
}

void RGUIUI3DModel::TryRemoveInvalidRenders() {
    // A renderer belongs to the nearest model above it, inactive models included. If model B sits
    // between this one and the renderer, the entry is dropped here and B keeps it. Entries with no
    // live renderer, on the UI terrain or outside the node tree are left alone.
    renderOrignalOrderDic.RemoveIf([&](const auto& entry) {
        const Handle<Renderer>& renderer = entry.first;
        if (!renderer || IsOnUITerrain(renderer)) {
            return false;
        }
        const RGUINode* owner = RGUINodeTree::GetNodeInGo(renderer->GetGameObject());
        if (!owner) {
            return false;
        }
        const RGUIUI3DModel* claimant = FindModelAbove(*owner, kIncludeInactive);
        if (claimant == this) {
            return false;
        }
        // Another model has it and sees to its layer and materials.
        if (!claimant) {
            // No model above it at all means that it has left the interface, so nobody else would
            // restore it.
            GiveBackModelRenderer(renderer);
        }
        return true;
    });
}

void RGUIUI3DModel::TryRemoveInvalidGameObjectAttach() {
    std::erase_if(gameObjectAttaches, [&](const HeldAttach& held) {
        const RGUIGameObjecAttach* attach = held.attach.Get();
        // Unlike the search for renderers, this one passes over inactive models. An attachment
        // stays only while this model is the nearest active one above it.
        return attach && attach->node && FindModelAbove(*attach->node, false) != this;
    });
}

void RGUIUI3DModel::CheckCanvasOrder() {
    if (SRPTime::GetFrameTime() - lastCheckTime < kCanvasCheckSeconds) {
        return;
    }
    lastCheckTime = SRPTime::GetFrameTime();
    // The canvas test has to come first, because IsSortingOrderError uses node->canvas without
    // looking. A model whose node has no canvas of its own keeps its group.
    if (node->canvas && IsSortingOrderError()) {
        LeaveGroup();
        groupCanvas = Groups().AddToGroup(this);
    }
}

bool RGUIUI3DModel::IsSortingOrderError() const {
    if (!groupCanvas || node->canvas->GetRootCanvas() != groupCanvas) {
        return true;
    }
    // With the group canvas at order 200 and an interval of 100, orders 200 to 299 give places 0
    // to 99 and pass. Order 300 gives place 100, which belongs to the next group, and makes the
    // model join afresh.
    const int place = node->canvas->GetSortingOrder() - groupCanvas->GetSortingOrder();
    return place < 0 || place >= Groups().GetGroupCanvasOrderInterval();
}

void RGUIUI3DModel::OnRender() {
    // A new parent can mean another canvas scaler, and so another group, root transform and order.
    if (IsActiveAndEnabled() &&
        node->HasFlag(RGUINodeFlag::ParentTransformPathChange | RGUINodeFlag::ActiveStateChange)) {
        ResetRootCanvas();
        SetReOrderRender();
    }
    // Runs for a disabled model too, but Clear has emptied rootCanvasTransform by then, so
    // SetClipRect returns before it touches a material.
    TryUpdateClipRect();
}

void RGUIUI3DModel::TryUpdateClipRect() {
    if (look.isSupportClip && node->parent) {
        SetClipRect(node->parent->clipRect, node->parent->HasFlag(RGUINodeFlag::UseRectMas2DClipRect));
    }
}

void RGUIUI3DModel::SetClipRect(const Rect& clipRect, bool valid) {
    if (!rootCanvasTransform || !look.isSupportClip) {
        return;
    }
    Vector4 rect;
    const Handle<Canvas> canvas = groupCanvasNode ? groupCanvasNode->canvas : Handle<Canvas>{};
    // The camera is fetched only for a valid rectangle on a live canvas. In the other cases, and
    // on a canvas without a world camera, rect keeps its initial value, which stands for no clip.
    const Handle<Camera> camera = valid && canvas ? canvas->GetWorldCamera() : Handle<Camera>{};
    // Texture coordinates start at the bottom here, as screen pixels do, so the rectangle is not flipped.
    if (camera) {
        rect = EffectRenderers::ToScreenRect(clipRect, *rootCanvasTransform, *camera);
    }
    // OnRender comes here on each pass, so an unchanged rectangle must end here, or the materials
    // of every renderer would be refreshed each time.
    if (IsWithinEpsilon(rect, look.curClipRect)) {
        return;
    }
    look.curClipRect = rect;
    RefreshAllMaterials();
}

void RGUIUI3DModel::TryRemoveClip() {
    if (look.isSupportClip) {
        look.curClipRect = Vector4::kZero;
        TryUpdateClipRect();
    }
}

void RGUIUI3DModel::OnAddGameobject(const Handle<GameObject>& object) {
    if (!object) {
        return;
    }
    RefreshRendersInGameObject(object);
    RefreshAttachObjectInGameObject(object);
    SetReOrderRender();
    // For an object outside the node tree the two gathering steps above have done nothing, and
    // there are no components to look up either.
    const RGUINode* owner = RGUINodeTree::GetNodeInGo(object);
    if (!owner) {
        return;
    }
    // No world camera looks at a model in the interface, so its animator would otherwise stop.
    if (auto* controller = ComAs<RGUIActorAnimController>(owner->GetCom(ComType::ActorAnimController))) {
        controller->SetIsInUI(true);
    }
    if (auto* effect = ComAs<RGUISRPEffect>(owner->GetCom(ComType::SRPEffect))) {
        effect->DisableOptimizeInUI();
    }
}

void RGUIUI3DModel::OnRemoveGameObject(const Handle<GameObject>& object) {
    const RGUINode* owner = object ? RGUINodeTree::GetNodeInGo(object) : nullptr;
    if (!owner) {
        return;
    }
    for (const Handle<Renderer>& renderer : RenderersBelow(*owner)) {
        // Remove tells whether this model held the renderer. Only those it held are given back, so
        // one that belongs to another model keeps its layer and materials.
        if (renderOrignalOrderDic.Remove(renderer)) {
            GiveBackModelRenderer(renderer);
        }
    }
    for (const RGUIGameObjecAttach* attach : AttachesBelow(*owner)) {
        std::erase_if(gameObjectAttaches, [&](const HeldAttach& held) { return held.attach.Get() == attach; });
    }
    if (auto* controller = ComAs<RGUIActorAnimController>(owner->GetCom(ComType::ActorAnimController))) {
        controller->SetIsInUI(false);
    }
    if (auto* effect = ComAs<RGUISRPEffect>(owner->GetCom(ComType::SRPEffect))) {
        effect->ResumeOptimizeInUI();
    }
}

void RGUIUI3DModel::Clear() {
    // Entries that another model has taken over must go before the loops below, which would
    // otherwise give back renderers that are now in that model's care.
    TryRemoveInvalidRenders();
    TryRemoveInvalidGameObjectAttach();
    for (const HeldAttach& held : gameObjectAttaches) {
        const RGUIGameObjecAttach* attach = held.attach.Get();
        if (attach && attach->node) {
            if (RGUISRPEffect* effect = FindEffectBelow(*attach->node)) {
                effect->ResumeOptimizeInUI();
            }
        }
    }
    gameObjectAttaches.clear();
    for (const auto& [renderer, order] : renderOrignalOrderDic) {
        GiveBackModelRenderer(renderer);
    }
    renderOrignalOrderDic.Clear();
    LeaveGroup();
    groupCanvasNode = nullptr;
    rootCanvasTransform = {};
    groupCanvas = {};
    lastCheckChildTime = 0.0f;
    // Gathering passes look on to the materials, so an old rectangle left here would be applied to
    // the renderers adopted at the next enabling.
    look.curClipRect = Vector4::kZero;
}

}  // namespace Lightfoot
