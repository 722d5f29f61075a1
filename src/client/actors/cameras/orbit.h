#pragma once

#include <optional>

#include "base/numbers.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"

namespace Vellum {
class FieldArchive;
}

namespace Lightfoot {

/// What templates give every orbit camera, with the values of a new engine behaviour.
struct OrbitSettings {
    float fieldOfView = 45.0f;
    Vector3 TargetOffset;
    bool AllowRotation = true;
    bool AllowXRotation = true;
    bool AllowYRotation = true;
    Vector2 OriginAngle{45.0f, 10.0f};
    Vector2 RotationSensitivity{5.0f, 5.0f};
    float MinPitchAngle = 15.0f;
    float MaxPitchAngle = 55.0f;
    float RotationSmoothing = 20.0f;
    bool AllowZoom = true;
    float MaxDistance = 13.0f;
    float MinDistance = 1.0f;
    float ZoomSmoothing = 10.0f;

    // Stored from templates; nothing reads them.
    float SmoothOffsetSpeed = 5.0f;
    float MinYawAngle = -10.0f;
    float MaxYawAngle = 10.0f;
    bool AutoSmoothing = true;
};

/// The settings by their names in templates.
void OrbitFields(FieldArchive& archive, OrbitSettings& settings);

}  // namespace Lightfoot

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

/// Where an orbit camera stands: `distance` back from the focal point along the rotation's forward axis.
inline Vector3 PositionFor(Vector3 focal, Quaternion rotation, float distance) {
    return focal - (rotation * Vector3::kForward) * distance;
}

/// The pitch after a vertical swipe, within its limits.
inline float SwipePitch(const OrbitSettings& settings, float pitch, float y) {
    return Clamp(pitch - settings.RotationSensitivity.x * y * kSwipeScale, settings.MinPitchAngle,
                 settings.MaxPitchAngle);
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
