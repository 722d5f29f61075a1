#pragma once

#include <optional>

#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"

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

}  // namespace Lightfoot::Orbit
