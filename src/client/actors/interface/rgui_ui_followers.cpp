/*
 * Places interface nodes by objects in the scene, with three components that differ mainly in when
 * they run. Each takes its record in ReadInPool, prepares its references or settings when linked
 * or awakened, and joins a runner list while enabled. The target plate works just before the
 * canvases render, the distance plate in the ordinary update, and the fight scene plate in the
 * late update. The distance plates also share one count of enabled plates, so enabling and
 * disabling must stay paired.
 */
#include "client/actors/interface/rgui_ui_followers.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/records/rgui_archive.h"
#include "engine/graphics/view/camera.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot {
namespace {

/// Enabled distance plates, among which the checks are spread.
int totalCount = 0;

/// Its place follows the late steps of priority 0, which move what it may follow.
constexpr int kLateUpdatePriority = 1;

/// The canvas of a linked node, or none.
Handle<Canvas> GetLinkCanvas(const RGUINode& node, int linkId) {
    const RGUINode* linked = node.GetLinkEntityNode(linkId);
    return linked ? linked->canvas : Handle<Canvas>{};
}

}  // namespace

void Fields(RGUIArchive& archive, UIFollowTargetItem& item) {
    archive.Link("canvas", item.canvasLinkId);
}

void Fields(RGUIArchive& archive, UIFollowDistanceItem& item) {
    archive.Value("minDistance", item.minDistance);
    archive.Value("maxDistance", item.maxDistance);
    archive.Value("fadeTime", item.fadeTime);
}

void Fields(RGUIArchive& archive, UIFightSceneFollowItem& item) {
    archive.Link("target", item.targetLinkId, kAsUInt16);
    archive.Link("gameCamera", item.gameCameraLinkId, kAsUInt16);
    archive.Link("canvas", item.canvasLinkId, kAsUInt16);
}

void RGUIUIFollowTarget::OnLinkInNodeTree() {
    // canvasLinkId comes from ReadInPool, so the record has to be read before the links are
    // resolved.
    canvas = GetLinkCanvas(*node, canvasLinkId);
}

void RGUIUIFollowTarget::OnAwakeInNodeTree() {
    rectTransform = node->rectTransform;
}

void RGUIUIFollowTarget::OnEnableInNodeTree() {
    // Placed at once, so that the plate does not have to wait for the next pass where it last
    // stood.
    Synchronise();
    RGUIRunners::AddPreRenderCanvasesUpdate(this);
}

void RGUIUIFollowTarget::OnDisableInNodeTree() {
    RGUIRunners::RemovePreRenderCanvasesUpdate(this);
}

void RGUIUIFollowTarget::Synchronise() {
    if (rectTransform) {
        SyncFollowTarget(*rectTransform,
                         {.target = target, .gameCamera = gameCamera, .canvas = canvas, .isFixVis = isFixVis},
                         placement);
    }
}

int RGUIUIFollowDistance::GetTotalCount() {
    return totalCount;
}

void RGUIUIFollowDistance::OnAwakeInNodeTree() {
    // The record is copied into the core here. SetMaxDistance later changes the core alone, so
    // another awakening brings back the distances of the record.
    core.scale.fadeTime = settings.fadeTime;
    core.scale.SetDistances(settings.minDistance, settings.maxDistance);
    core.canvas = node->canvas;
    if (node->parent && node->parent->canvas) {
        // Read by this class only at awakening. Without a canvas on the parent, the core keeps the
        // value it had.
        core.sortingOrderBegin = node->parent->canvas->GetSortingOrder();
    }
}

void RGUIUIFollowDistance::OnEnableInNodeTree() {
    // The count is shared by all distance plates. A plate that enabled without disabling would
    // leave the checks spread over one plate too many.
    core.Enable(totalCount);
    RGUIRunners::AddUpdate(this);
}

void RGUIUIFollowDistance::OnDisableInNodeTree() {
    core.Disable(totalCount);
    RGUIRunners::RemoveUpdate(this);
}

void RGUIUIFollowDistance::OnUpdate() {
    core.Update(*node->transform, targetTransform, Time::GetDeltaTime(), totalCount);
}

void RGUIUIFollowDistance::SetMaxDistance(float value) {
    if (value != core.scale.GetMaxDistance()) {
        core.scale.SetDistances(core.scale.GetMinDistance(), value);
        core.Rescale(*GetTransform(), targetTransform, false);
    }
}

void RGUIUIFollowDistance::SetTargetTransform(const Handle<Transform>& value) {
    targetTransform = value;
    // Taking the target away rescales nothing here; the plate keeps its scale until an update
    // decides otherwise.
    if (targetTransform) {
        // The stored position still belongs to the former target, so it is replaced before the
        // core rescales for the new one.
        core.scale.SetLastTargetPosition(targetTransform->GetPosition());
        core.Rescale(*GetTransform(), targetTransform, true);
    }
}

Vector3 RGUIUIFightSceneFollow::CalculateScreenPosition(Vector3 position, const Handle<Camera>& camera,
                                                        const Handle<Canvas>& canvas, const Handle<RectTransform>& rect,
                                                        float w, float h, float x, float y, float viewW, float viewH) {
    if (!camera || !canvas || !rect) {
        return Vector3::kZero;
    }
    Vector2 screenPoint = camera->WorldToScreenPoint(position).XY();
    // The fight camera renders a w by h area, which the screen stands for.
    if (w != 0.0f && h != 0.0f) {
        // Both sizes are divisors, hence the test for zero. With a scene of 800 by 600 on a screen
        // of 1600 by 1200, the camera's point (400, 300) becomes (800, 600).
        screenPoint.x = screenPoint.x * static_cast<float>(Screen::GetWidth()) / w;
        screenPoint.y = screenPoint.y * static_cast<float>(Screen::GetHeight()) / h;
    }
    // A point that cannot be projected onto the rectangle's plane counts as (0, 0), which leaves
    // just the offset x and y.
    const Vector2 local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, canvas->GetWorldCamera())
            .value_or(Vector2{});
    // With w 832 and viewW 1664 the factor is 0.5, so a local x of 100 and an offset of 10 give
    // 60.
    return {w / viewW * local.x + x, h / viewH * local.y + y, 0.0f};
}

void RGUIUIFightSceneFollow::Release() {
    links = {};
    target = {};
    gameCamera = {};
    // Goes through the setter so that the canvas's rectangle is dropped along with it.
    SetCanvas({});
    placement = {};
    isFixVis = false;
    offValue = Vector3::kZero;
    SetSceneSize(0.0f, 0.0f);
    SetDesignScreen(kDesignScreenW, kDesignScreenH);
}

void RGUIUIFightSceneFollow::SetCanvas(const Handle<Canvas>& value) {
    canvas = value;
    canvasRectTransform = canvas ? canvas->GetGameObject()->GetRectTransform() : Handle<RectTransform>{};
}

void RGUIUIFightSceneFollow::SetSceneSize(float w, float h) {
    sceneWidth = w;
    sceneHight = h;
}

// Neither size may be zero, because CalculateScreenPosition divides by both.
void RGUIUIFightSceneFollow::SetDesignScreen(float w, float h) {
    designScreenW = w;
    designScreenH = h;
}

void RGUIUIFightSceneFollow::FlushCurPos() {
    // A new placement has no earlier positions for TryMove to compare with.
    placement = {};
}

void RGUIUIFightSceneFollow::OnLinkInNodeTree() {
    target = node->GetLinkTransform(links.targetLinkId);
    const RGUINode* cameraNode = node->GetLinkEntityNode(links.gameCameraLinkId);
    // The camera is reached through its RGUI wrapper. A missing link, wrapper or component, or a
    // component of another type, ends in no camera, and Synchronise then leaves the node alone.
    const RGUICom* wrapper = cameraNode ? cameraNode->GetCom(ComType::Camera) : nullptr;
    const Handle<Component> found = wrapper ? wrapper->GetComponent() : Handle<Component>{};
    gameCamera = found ? Handle<Camera>(dynamic_cast<Camera*>(found.Get())) : Handle<Camera>{};
    SetCanvas(GetLinkCanvas(*node, links.canvasLinkId));
}

void RGUIUIFightSceneFollow::OnEnableInNodeTree() {
    Synchronise();
    RGUIRunners::AddLateUpdate(this, kLateUpdatePriority);
}

void RGUIUIFightSceneFollow::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUIUIFightSceneFollow::Synchronise() {
    const MainView view = GetMainView();
    // Without a camera of its own there is no fight scene to follow.
    if (!target || !canvas || !canvasRectTransform || !gameCamera || !IsFollowTargetVisible(isFixVis, target, view)) {
        return;
    }
    const Vector3 targetPosition = target->GetPosition();
    // Comes after the visibility test, so a move made while the target is hidden is not taken as
    // already placed. TryMove sees only the two positions: a new offset, scene size or design
    // screen shows at the next move, or after FlushCurPos.
    if (!placement.TryMove(targetPosition, gameCamera->GetTransform()->GetPosition())) {
        return;
    }
    if (isFixVis) {
        node->transform->SetLocalPosition(
            CalculateScreenPosition(targetPosition, gameCamera, canvas, canvasRectTransform, sceneWidth, sceneHight,
                                    offValue.x, offValue.y, designScreenW, designScreenH));
    } else {
        // The main camera over the node's own rectangle, with no scene size, no offset and a design size of 1.
        node->transform->SetLocalPosition(CalculateScreenPosition(
            targetPosition, view.camera, canvas, node->rectTransform, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f));
    }
}

}  // namespace Lightfoot
