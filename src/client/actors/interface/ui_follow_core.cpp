/*
 * Places interface elements over scene targets and scales plates by distance, both from one
 * snapshot of the main camera. SyncFollowTarget filters by visibility and movement before it
 * computes a screen position. FollowDistanceCore spreads its distance checks over several updates
 * through a plate count that the caller owns and passes in, while fades advance at every update.
 * Scale changes end in RaiseOrder, which turns them into a canvas sorting order.
 */
#include "client/actors/interface/ui_follow_core.h"

#include "client/render/frame/cameras.h"
#include "engine/graphics/view/camera.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {

std::optional<Korbelt::FollowEye> MainView::GetEye() const {
    if (!isEnable || !camera) {
        return std::nullopt;
    }
    return Korbelt::FollowEye{position, camera->GetTransform()->GetForward()};
}

MainView GetMainView() {
    return {.camera = Cameras::GetMainCamera(),
            .position = Cameras::GetMainCameraPosition(),
            .isEnable = Cameras::IsMainCameraEnable()};
}

bool IsFollowTargetVisible(bool isFixVis, const Handle<Transform>& target, const MainView& view) {
    if (isFixVis && target) {
        return true;
    }
    // With isFixVis set but no target, control still gets here, and the target test below makes
    // the result false.
    const std::optional<Korbelt::FollowEye> eye = view.GetEye();
    return eye && target && Korbelt::IsInFrontOf(eye->position, eye->forward, target->GetPosition());
}

void SyncFollowTarget(RectTransform& element, const FollowTargetPlace& place, Korbelt::FollowPlacement& placement) {
    const MainView view = GetMainView();
    if (!place.target || !place.canvas || !IsFollowTargetVisible(place.isFixVis, place.target, view)) {
        return;
    }
    const Vector3 targetPosition = place.target->GetPosition();
    Vector3 cameraPosition = view.position;
    if (place.gameCamera) {
        // In the game camera's local space this value also changes when that camera moves or
        // turns, so its movement counts as well as the main camera's.
        cameraPosition = place.gameCamera->GetTransform()->InverseTransformPoint(cameraPosition);
    }
    if (!placement.TryMove(targetPosition, cameraPosition)) {
        return;
    }
    const Handle<Camera> camera = place.gameCamera ? place.gameCamera : view.camera;
    element.SetPosition(
        Korbelt::CalculateScreenPosition(targetPosition, camera, place.canvas, Handle<RectTransform>(&element)));
}

void FollowDistanceCore::Enable(int& totalCount) {
    // The number is the plate's place in the queue: the third plate gets 3 and makes its first
    // check at its third update.
    updateNumber = ++totalCount;
    scale.Reset();
}

void FollowDistanceCore::Disable(int& totalCount) {
    --totalCount;
    scale.StopFade();
}

void FollowDistanceCore::Update(Transform& element, const Handle<Transform>& target, float deltaTime, int totalCount) {
    if (--updateNumber <= 0) {
        RaiseOrder(element, scale.Check(element, target, GetMainView().GetEye()));
        // The current count is taken up only here, so plates that come or go change the interval
        // from the next check on.
        updateNumber = totalCount;
    }
    scale.Fade(element, deltaTime);
}

void FollowDistanceCore::Rescale(Transform& element, const Handle<Transform>& target, bool imminently) {
    const std::optional<Korbelt::FollowEye> eye = GetMainView().GetEye();
    if (target && eye) {
        RaiseOrder(element, scale.UpdateScale(element, target->GetPosition(), *eye, imminently));
    }
}

void FollowDistanceCore::RaiseOrder(const Transform& element, bool hasChanged) {
    constexpr float kOrdersPerScale = 1000.0f;
    if (hasChanged && canvas) {
        canvas->SetOverrideSorting(true);
        // The cast drops the fraction after the multiplication: a begin of 100 and an x scale of
        // 0.75 give 850, a scale of 0.5 gives 600.
        canvas->SetSortingOrder(sortingOrderBegin + static_cast<int>(element.GetLocalScale().x * kOrdersPerScale));
    }
}

}  // namespace Lightfoot
