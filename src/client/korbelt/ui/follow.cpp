/*
 * Places interface elements over points in the world and sizes them by distance. Check lets a
 * rescale through only when TryMove reports movement, and UpdateScale then turns the distance into
 * a wanted local scale. Apply sets that scale at once, or Fade approaches it step by step while
 * the timer is above 0. The label and screen position code shares no state with this path.
 */
#include "client/korbelt/ui/follow.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/view/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot::Korbelt {

bool IsInFrontOf(Vector3 cameraPosition, Vector3 cameraForward, Vector3 target) {
    // The difference points from the target to the camera: a camera at 0 looking along +z and a
    // target at z = 5 give -5. A target level with the camera gives 0 and still counts as in
    // front.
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
    // The stored pair stays as it was on a refusal, so slow drift adds up against it until it
    // passes the tolerance.
    if (IsWithinEpsilon(targetPosition, lastTargetPos) && IsWithinEpsilon(cameraPosition, lastCameraPos)) {
        return false;
    }
    lastTargetPos = targetPosition;
    lastCameraPos = cameraPosition;
    return true;
}

void NameLabelFollow::Place(Transform& label, const Handle<Transform>& target, const Handle<Transform>& parent) {
    if (target && (!lastCaclPos || !IsWithinEpsilon(*lastCaclPos, target->GetPosition()))) {
        lastCaclPos = target->GetPosition();
        label.SetPosition(*lastCaclPos);
    }
    if (parent) {
        label.SetLocalScale(parent->GetLocalScale());
    }
}

void FollowDistanceScale::SetDistances(float min, float max) {
    minDistance = min;
    maxDistance = max;
    sqrtMinDistance = min * min;
    sqrtMaxDistance = max * max;
    offset = max - min;
    // A fade time of 0 keeps the old rate instead of dividing by zero; UpdateScale starts no fade
    // then.
    if (fadeTime != 0.0f) {
        fadeTimeMultiplier = 1.0f / fadeTime;
    }
}

void FollowDistanceScale::Reset() {
    placement = {};
}

bool FollowDistanceScale::Check(Transform& element, const Handle<Transform>& target,
                                const std::optional<FollowEye>& eye) {
    if (!target || !eye) {
        localScale = Vector3::kOne;
        Apply(element);
        // A camera that rests, as under a window's snapshot, comes back where it was: the next check must still
        // measure, or the element would stay whole however far its target is.
        placement.Forget();
        return false;
    }
    if (!placement.TryMove(target->GetPosition(), eye->position)) {
        return false;
    }
    return UpdateScale(element, target->GetPosition(), *eye, false);
}

bool FollowDistanceScale::UpdateScale(Transform& element, Vector3 target, const FollowEye& eye, bool imminently) {
    constexpr float kOrderStep = 0.001f;
    const float old = element.GetLocalScale().x;
    const float squared = (target - eye.position).SqrMagnitude();
    if (!IsInFrontOf(eye.position, eye.forward, target) || squared > sqrtMaxDistance) {
        localScale = Vector3::kZero;
        Apply(element);
    } else if (squared <= sqrtMinDistance) {
        localScale = Vector3::kOne;
        Apply(element);
    } else {
        // A span of 0 leaves only the two ends, which the tests above have taken.
        const float share = offset > 0.0f ? (std::sqrt(squared) - minDistance) / offset : 0.0f;
        // Read before localScale is overwritten: an element coming back from hidden takes its size
        // at once and does not fade in.
        const bool wasShown = localScale.x != 0.0f;
        // With distances 10 and 30, a target 15 away has a share of 5 / 20 = 0.25, and without a
        // curve a scale of 0.875.
        localScale = Vector3::kOne * ScaleAt(share);
        // A fade of no length would never run, and leave the element at its old size.
        if (wasShown && !imminently && fadeTime > 0.0f) {
            // A running fade keeps its timer and only gets a new goal; restarting it on each move
            // would hold it near its beginning.
            if (timer <= 0.0f) {
                timer = fadeTime;
            }
        } else {
            Apply(element);
        }
    }
    // Measured on the element itself, so a call that only starts a fade returns false.
    return std::abs(element.GetLocalScale().x - old) >= kOrderStep;
}

float FollowDistanceScale::ScaleAt(float share) const {
    constexpr float kFarScale = 0.5f;
    if (curve) {
        return std::clamp(curve->Evaluate(share), 0.0f, 1.0f);
    }
    return share < 0.0f ? 1.0f : 1.0f - (1.0f - kFarScale) * std::min(share, 1.0f);
}

void FollowDistanceScale::Fade(Transform& element, float deltaTime) {
    if (timer <= 0.0f) {
        return;
    }
    timer -= deltaTime;
    // Each step starts from the current scale, so the share applies to what remains. A fade of 0.5
    // in steps of 0.1 uses shares of 0.2, 0.4 and so on up to 1.
    element.SetLocalScale(Vector3::Slerp(element.GetLocalScale(), localScale, fadeTimeMultiplier * (fadeTime - timer)));
}

void FollowDistanceScale::Apply(Transform& element) {
    element.SetLocalScale(localScale);
    timer = -1.0f;
}

}  // namespace Lightfoot::Korbelt
