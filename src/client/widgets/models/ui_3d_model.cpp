/*
 * Keeps a table of the renderers below a model, with the sorting orders they came with, and a
 * table of attachments that wait for their content. Enabling the model fills both, joins the
 * canvas group and the mask above, and marks the group dirty; the group then calls
 * SetOverrideOrder, and the mask calls SetClipRect. Update releases held attachments, adopts what
 * has arrived below them and drops what has moved to another parent. Disabling gives the renderers
 * back and empties both tables. The shadow class stands apart and only sets up a projector.
 */
#include "client/widgets/models/ui_3d_model.h"

#include <algorithm>

#include "client/actors/animation/actor_anim_controller.h"
#include "client/assets/attach/game_object_attach.h"
#include "client/render/effects/srp_effect.h"
#include "client/render/order/effect_renderers.h"
#include "client/scene/atmosphere/shadow_projector.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "engine/graphics/view/camera.h"
#include "engine/graphics/view/light.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/canvas_scaler.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kLightPath = "GameRoot/UI3DModelLight";
constexpr std::string_view kClearZDepthName = "UIClearZDepth";

/// The nearest model above an object, itself included, active or not.
Handle<UI3DModel> FindModelAbove(const GameObject& object) {
    return object.GetComponentInParent<UI3DModel>(true);
}

}  // namespace

Handle<GameObject> UI3DModel::GetTarget() const {
    return GetGameObject();
}

Handle<RectTransform> UI3DModel::GetClippableRect() const {
    return GetGameObject()->GetRectTransform();
}

void UI3DModel::Awake() {
    // A zero direction counts as not set. Only then is the scene's light looked up, so a direction
    // from the fields wins.
    if (virtualLightDir == Vector3::kZero) {
        if (const Handle<GameObject> light = GameObject::Find(kLightPath)) {
            virtualLightDir = light->GetTransform()->GetForward();
        }
    }
    const Handle<Canvas> canvas = GetGameObject()->GetComponentInParent<Canvas>(true);
    rootCamera = canvas ? canvas->GetWorldCamera() : nullptr;
}

void UI3DModel::OnEnable() {
    // Starts from empty tables, so that the orders and child counts below are taken afresh. The
    // group has to be joined before SetGroupDirty, which marks whatever groupCanvas holds.
    Clear();
    ResetRootCanvas();
    renderOrignalOrderDic.Clear();
    AdoptRenderers(*GetGameObject());
    gameObjectAttaches.Clear();
    HoldBackAttachments(*GetGameObject());
    SetGroupDirty();
    JoinMask();
}

void UI3DModel::OnDisable() {
    Clear();
    LeaveMask();
}

void UI3DModel::OnDestroy() {
    // After OnDisable this finds no mask left to leave, since LeaveMask clears lastMask as it
    // reads it.
    LeaveMask();
    OverrideOrderGroupMgr::Instance().RemoveFromGroup(std::exchange(groupCanvas, nullptr), this);
}

void UI3DModel::OnTransformParentChanged() {
    // A new parent can mean another canvas group and another mask, so both are looked up again.
    ResetRootCanvas();
    SetGroupDirty();
    JoinMask();
}

void UI3DModel::SetGroupDirty() {
    OverrideOrderGroupMgr::Instance().SetGroupCanvasDirty(groupCanvas);
}

void UI3DModel::ResetRootCanvas() {
    // The old group is left before a new one is joined. Without a canvas scaler above, both the
    // group and the root transform stay null, and SetClipRect then ignores its calls.
    OverrideOrderGroupMgr::Instance().RemoveFromGroup(std::exchange(groupCanvas, nullptr), this);
    rootCanvasTransform = nullptr;
    if (const Handle<CanvasScaler> scaler = GetGameObject()->GetComponentInParent<CanvasScaler>(true)) {
        groupCanvas = OverrideOrderGroupMgr::Instance().AddToGroup(this);
        rootCanvasTransform = scaler->GetTransform();
    }
}

void UI3DModel::AdoptRenderers(const GameObject& object) {
    for (const Handle<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(true)) {
        MoveToUILayer(*renderer);
        // Only the first order seen is kept. If a renderer came with order 3, was moved to 120 by
        // the group and is adopted again, the table must still say 3, or the group's own order
        // would pass for the original.
        if (!renderOrignalOrderDic.Find(renderer)) {
            renderOrignalOrderDic.Add(renderer, renderer->GetSortingOrder());
        }
        RefreshModelMaterials(renderer, look);
    }
}

void UI3DModel::HoldBackAttachments(const GameObject& object) {
    isNeedCalcGoAttachRenderering = true;
    for (const Handle<GameObjectAttach>& attach : object.GetComponentsInChildren<GameObjectAttach>(true)) {
        attach->SetIsForceRenderingOff(true);
        if (!gameObjectAttaches.Find(attach)) {
            // The child count is the mark to compare with later: an attachment recorded with 1
            // child counts as filled once it has 2.
            gameObjectAttaches.Add(attach, attach->GetTransform()->GetChildCount());
        }
    }
}

void UI3DModel::RefreshAllMaterials() {
    for (const auto& [renderer, order] : renderOrignalOrderDic) {
        RefreshModelMaterials(renderer, look);
    }
}

void UI3DModel::SetIsGrey(bool value) {
    if (std::exchange(look.isGray, value) != value) {
        RefreshAllMaterials();
    }
}

void UI3DModel::SetIsSupportClip(bool value) {
    // The exchange stores the new value before the comparison, and JoinMask relies on that, as it
    // does nothing while the flag is off.
    if (std::exchange(look.isSupportClip, value) == value) {
        return;
    }
    if (value) {
        JoinMask();
    } else if (const Handle<RectMask2D> mask = std::exchange(lastMask, nullptr)) {
        mask->RemoveClippable(*this);
    }
}

void UI3DModel::SetOverrideOrder(int order, int, int maxOrder, int& incOrder) {
    // Works from the recorded orders, not the current ones, so that repeated refreshes do not
    // build on each other.
    incOrder = OrderModelRenderers(renderOrignalOrderDic, order, maxOrder, overrideSortingOrder);
    RefreshClearZDepth();
}

void UI3DModel::RefreshClearZDepth() {
    if (!groupCanvas) {
        return;
    }
    const Handle<Transform> child = groupCanvas->GetTransform()->Find(kClearZDepthName);
    if (!child) {
        return;
    }
    child->GetOwner().SetActive(true);
    clearZDepthCanvas = child->GetOwner().GetComponent<Canvas>();
    if (clearZDepthCanvas) {
        clearZDepthCanvas->SetOverrideSorting(true);
        // The last order within the group's interval: with a canvas order of 100 and an interval
        // of 50 it is 149.
        clearZDepthCanvas->SetSortingOrder(groupCanvas->GetSortingOrder() +
                                           OverrideOrderGroupMgr::Instance().GroupCanvasOrderInterval() - 1);
    }
}

void UI3DModel::SetClipRect(const Rect& rect, bool valid) {
    if (!rootCanvasTransform || !look.isSupportClip) {
        return;
    }
    Vector4 screenRect;
    // With an invalid rectangle or no camera, the screen rectangle keeps its initial value and
    // goes through the same comparison.
    const Handle<Camera> camera = valid && groupCanvas ? groupCanvas->GetWorldCamera() : nullptr;
    if (camera) {
        screenRect = EffectRenderers::ToScreenRect(rect, *rootCanvasTransform, *camera);
    }
    // A change within the epsilon is dropped, because each accepted one refreshes the materials of
    // all renderers in the table.
    if (IsWithinEpsilon(screenRect, look.curClipRect)) {
        return;
    }
    look.curClipRect = screenRect;
    RefreshAllMaterials();
}

void UI3DModel::Update() {
    // Stands before the time check, so that attachments can appear in the first frame in which the
    // model is ready.
    ReleaseHeldAttachments();
    if (Time::GetTime() - lastCheckChildTime < kAttachCheckSeconds) {
        return;
    }
    if (gameObjectAttaches.size() > 0) {
        CheckAttachments();
    }
    DropWhatLeft();
}

void UI3DModel::ReleaseHeldAttachments() {
    if (!isNeedCalcGoAttachRenderering || gameObjectAttaches.size() == 0) {
        return;
    }
    for (const auto& [renderer, order] : renderOrignalOrderDic) {
        // One renderer that is still switched off keeps all attachments back, so that they do not
        // show ahead of the model.
        if (renderer && renderer->IsForceRenderingOff()) {
            return;
        }
    }
    // Cleared so that the release happens once; HoldBackAttachments sets it again for the next
    // object.
    isNeedCalcGoAttachRenderering = false;
    for (const auto& [attach, count] : gameObjectAttaches) {
        if (attach) {
            attach->SetIsForceRenderingOff(false);
        }
    }
}

void UI3DModel::CheckAttachments() {
    lastCheckChildTime = Time::GetTime();
    // Collected first, because removing entries while walking the table would upset the loop.
    std::vector<Handle<GameObjectAttach>> arrived;
    for (const auto& [attach, count] : gameObjectAttaches) {
        if (attach && attach->GetTransform()->GetChildCount() > count) {
            arrived.push_back(attach);
        }
    }
    for (const Handle<GameObjectAttach>& attach : arrived) {
        gameObjectAttaches.Remove(attach);
        if (const Handle<SRPEffect> effect = attach->GetGameObject()->GetComponentInChildren<SRPEffect>(true)) {
            effect->DisableOptimizeInUI();
        }
        AdoptRenderers(*attach->GetGameObject());
    }
    if (!arrived.empty()) {
        // Once for all arrivals: the new renderers get their place when the group is next ordered.
        SetGroupDirty();
    }
}

void UI3DModel::DropWhatLeft() {
    const Handle<UI3DModel> self(this);
    renderOrignalOrderDic.RemoveIf([&](const auto& entry) {
        const Handle<Renderer>& renderer = entry.first;
        // The nearest model decides, so a renderer also leaves when another model now stands
        // between it and this one. Dead handles and renderers on the UI terrain stay in the table
        // until it is cleared.
        if (!renderer || IsOnUITerrain(*renderer) || FindModelAbove(*renderer->GetGameObject()) == self) {
            return false;
        }
        GiveBackModelRenderer(renderer);
        return true;
    });
    gameObjectAttaches.RemoveIf(
        [&](const auto& entry) { return entry.first && FindModelAbove(*entry.first->GetGameObject()) != self; });
}

void UI3DModel::Clear() {
    // Sorts out first what no longer belongs here, so that the loops below deal only with what is
    // left.
    DropWhatLeft();
    for (const auto& [attach, count] : gameObjectAttaches) {
        if (attach) {
            if (const Handle<SRPEffect> effect = attach->GetGameObject()->GetComponentInChildren<SRPEffect>(true)) {
                effect->ResumeOptimizeInUI();
            }
        }
    }
    gameObjectAttaches.Clear();
    for (const auto& [renderer, order] : renderOrignalOrderDic) {
        GiveBackModelRenderer(renderer);
    }
    renderOrignalOrderDic.Clear();
    OverrideOrderGroupMgr::Instance().RemoveFromGroup(std::exchange(groupCanvas, nullptr), this);
    rootCanvasTransform = nullptr;
    lastCheckChildTime = 0.0f;
    // Grey does not outlast a disable and has to be set again afterwards. The clip switch is a
    // stored setting and is kept.
    look.isGray = false;
    look.curClipRect = Vector4::kZero;
}

void UI3DModel::OnAddGameobject(const Handle<GameObject>& object) {
    if (!object) {
        return;
    }
    AdoptRenderers(*object);
    // Sets the hold flag again, so attachments that are still waiting are held until the renderers
    // of the new object show too.
    HoldBackAttachments(*object);
    SetGroupDirty();
    // No world camera looks at a model in the interface, so its animator would otherwise stop.
    if (const Handle<ActorAnimController> controller = object->GetComponent<ActorAnimController>()) {
        controller->SetIsInUI(true);
    }
    if (const Handle<SRPEffect> effect = object->GetComponent<SRPEffect>()) {
        effect->DisableOptimizeInUI();
    }
}

void UI3DModel::OnRemoveGameObject(const Handle<GameObject>& object) {
    if (!object) {
        return;
    }
    // Searches below the object itself, so it works whether or not the object has already been
    // moved away from the model.
    for (const Handle<Renderer>& renderer : object->GetComponentsInChildren<Renderer>(true)) {
        // Only renderers found in the table are given back; others were never adopted, or have
        // been dropped already.
        if (renderOrignalOrderDic.Remove(renderer)) {
            GiveBackModelRenderer(renderer);
        }
    }
    for (const Handle<GameObjectAttach>& attach : object->GetComponentsInChildren<GameObjectAttach>(true)) {
        gameObjectAttaches.Remove(attach);
    }
    if (const Handle<ActorAnimController> controller = object->GetComponent<ActorAnimController>()) {
        controller->SetIsInUI(false);
    }
    if (const Handle<SRPEffect> effect = object->GetComponent<SRPEffect>()) {
        effect->ResumeOptimizeInUI();
    }
}

void UI3DModel::JoinMask() {
    if (!look.isSupportClip) {
        return;
    }
    const Handle<RectMask2D> mask = RectMask2D::FindAbove(*GetTransform());
    // The same mask again needs nothing, and this keeps the model from being added to it twice. A
    // null mask goes on, so that the old one is left.
    if (mask == lastMask) {
        return;
    }
    if (lastMask) {
        lastMask->RemoveClippable(*this);
    }
    if (mask) {
        mask->AddClippable(*this);
    }
    lastMask = mask;
}

void UI3DModel::LeaveMask() {
    // Also once clipping has been switched off: the mask must not keep a model that goes.
    if (const Handle<RectMask2D> mask = std::exchange(lastMask, nullptr)) {
        mask->RemoveClippable(*this);
    }
    if (look.isSupportClip) {
        look.curClipRect = Vector4::kZero;
    }
}

void UI3DModel::Fields(FieldArchive& archive) {
    Behaviour::Fields(archive);
    archive.Value("overrideSortingOrder", overrideSortingOrder);
    archive.Value("virtualLightDir", virtualLightDir);
    // The only part of the look that is stored; grey and the clip rectangle belong to the running
    // model.
    archive.Value("isSupportClip", look.isSupportClip);
}

void UI3DShadow::Awake() {
    shadowProjector = GetGameObject()->GetComponentInChildren<ShadowProjector>(true);
    // Without a projector the shadow does nothing, and SetTarget ignores its calls.
    if (!shadowProjector) {
        return;
    }
    // Without a light below, the projector keeps the direction it already has.
    if (const Handle<Light> light = GetGameObject()->GetComponentInChildren<Light>(true)) {
        shadowProjector->SetLightForward(light->GetTransform()->GetForward());
    }
    shadowProjector->UpdateForward();
    shadowProjector->SetIsReplaceShadow(true);
}

void UI3DShadow::SetTarget(const Handle<Transform>& target) {
    if (shadowProjector) {
        shadowProjector->SetTarget(target);
    }
}

}  // namespace Lightfoot
