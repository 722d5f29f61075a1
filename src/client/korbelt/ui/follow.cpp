#include "client/korbelt/ui/follow.h"

#include "engine/graphics/view/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot::Korbelt {

bool IsInFrontOf(Vector3 cameraPosition, Vector3 cameraForward, Vector3 target) {
    return Vector3::Dot(cameraPosition - target, cameraForward) <= 0.0f;
}

Vector3 CalculateScreenPosition(Vector3 worldPosition, const Handle<Camera>& camera, const Handle<Canvas>& canvas,
                                const Handle<RectTransform>& rect) {
    if (!camera || !canvas || !rect) {
        return Vector3::kZero;
    }
    const Vector2 screenPoint = camera->WorldToScreenPoint(worldPosition).XY();
    const Handle<Camera> through =
        canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->GetWorldCamera();
    return RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screenPoint, through)
        .value_or(Vector3::kZero);
}

bool FollowPlacement::TryMove(Vector3 targetPosition, Vector3 cameraPosition) {
    if (targetPosition == lastTargetPos && cameraPosition == lastCameraPos) {
        return false;
    }
    lastTargetPos = targetPosition;
    lastCameraPos = cameraPosition;
    return true;
}

void NameLabelFollow::Place(Transform& label, const Handle<Transform>& target, const Handle<Transform>& parent) {
    if (target && lastCaclPos != target->GetPosition()) {
        lastCaclPos = target->GetPosition();
        label.SetPosition(*lastCaclPos);
    }
    if (parent) {
        label.SetLocalScale(parent->GetLocalScale());
    }
}

}  // namespace Lightfoot::Korbelt
