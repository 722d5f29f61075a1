#pragma once

#include <optional>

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

}  // namespace Lightfoot::Korbelt
