#pragma once

#include <optional>

#include "engine/math/animation_curve.h"
#include "engine/scene/rect_transform.h"

namespace Vellum {
class Camera;
class Canvas;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// Whether the target is not behind a camera at that place, looking along `forward`.
bool IsInFrontOf(Vector3 cameraPosition, Vector3 cameraForward, Vector3 target);

/// The world position at which an interface element shows over a world position seen through the camera: on the
/// plane of the element's rectangle, converted without a camera on an overlay canvas and through the canvas's world
/// camera otherwise. (0, 0, 0) when any of the three is missing or the conversion fails.
Vector3 CalculateScreenPosition(Vector3 worldPosition, const Handle<Camera>& camera, const Handle<Canvas>& canvas,
                                const Handle<RectTransform>& rect);

/// Where a follower was last placed from, so that it is placed anew only when its target or the camera has moved.
struct FollowPlacement {
    /// Remembers both when either has moved.
    bool TryMove(Vector3 targetPosition, Vector3 cameraPosition);
    void Forget() { lastTargetPos = Vector3::kZero; }

    Vector3 lastTargetPos;
    Vector3 lastCameraPos;
};

/// Keeps a name label at its target, in the label's parent's space, with the local scale of another transform.
class NameLabelFollow {
public:
    /// The label moves only when the target has.
    void Place(Transform& label, const Handle<Transform>& target, const Handle<Transform>& parent);

private:
    /// Empty at first, so that the first update places the label.
    std::optional<Vector3> lastCaclPos;
};

/// The main camera as a follower sees it.
struct FollowEye {
    Vector3 position;
    Vector3 forward;
};

/// Scales an element by its target's distance from the main camera over the span between two distances, and hides it
/// beyond the span; a change from a shown size fades over `fadeTime`. The host decides when to check.
class FollowDistanceScale {
public:
    FollowDistanceScale() { SetDistances(0.0f, 0.0f); }

    /// Also takes the fade's rate from `fadeTime`.
    void SetDistances(float min, float max);
    float GetMinDistance() const { return minDistance; }
    float GetMaxDistance() const { return maxDistance; }

    /// Forgets the last positions, so that the next check rescales.
    void Reset();

    /// Counts the target as not moved from there at the next check.
    void SetLastTargetPosition(Vector3 position) { placement.lastTargetPos = position; }

    /// Rescales when the target or the camera has moved since the last check; without either, shows the element
    /// whole at once, and measures again at the first check with both. Returns whether a rescale changed the
    /// element's scale by a thousandth or more.
    bool Check(Transform& element, const Handle<Transform>& target, const std::optional<FollowEye>& eye);

    /// Returns whether the element's scale changed by a thousandth or more.
    bool UpdateScale(Transform& element, Vector3 target, const FollowEye& eye, bool imminently);

    /// Steps a running fade.
    void Fade(Transform& element, float deltaTime);
    void StopFade() { timer = -1.0f; }

    /// Over the span, from 0 at the nearer end to 1 at the farther. Without one the scale falls in a straight line from
    /// 1 to 0.5.
    std::optional<AnimationCurve> curve = AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    /// Seconds. With 0 or less a change shows at once.
    float fadeTime = 0.5f;

private:
    float ScaleAt(float share) const;
    void Apply(Transform& element);

    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float sqrtMinDistance = 0.0f;
    float sqrtMaxDistance = 0.0f;
    float offset = 0.0f;
    float fadeTimeMultiplier = 2.0f;
    float timer = -1.0f;
    Vector3 localScale;
    FollowPlacement placement;
};

}  // namespace Lightfoot::Korbelt
