#pragma once

#include <optional>

#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"

namespace Lightfoot::Orbit {

/// Degrees of turn per unit of gesture delta and sensitivity.
constexpr float kSwipeScale = 0.1f;
/// Distance per unit of pinch delta.
constexpr float kPinchScale = 0.03f;

/// Pitch about the right axis, then yaw about world up.
inline Quaternion RotationFor(Vector2 pitchAndYaw) {
    return Quaternion::Euler(pitchAndYaw.x, pitchAndYaw.y, 0.0f);
}

/// The ground under a point, found by a ray cast straight down from high above it.
inline std::optional<RaycastHit> FindGround(Vector3 position, int layerMask) {
    constexpr float kRayHeight = 1000.0f;
    constexpr float kRayLength = 2000.0f;
    return Physics::Raycast(Ray({position.x, kRayHeight, position.z}, Vector3::kDown), kRayLength, layerMask);
}

/// A tween of an engine follow camera's field of view that applies each step to its camera, tied to the behaviour.
template <class Follow>
Tween TweenFieldOfView(const Handle<Follow>& follow, float endValue, float duration) {
    return Tweens::To([follow] { return follow->fieldOfView; },
                      [follow](float value) {
                          follow->fieldOfView = value;
                          follow->SyncFieldOfView();
                      },
                      endValue, duration)
        .SetTarget(Handle<Object>(follow));
}

}  // namespace Lightfoot::Orbit
