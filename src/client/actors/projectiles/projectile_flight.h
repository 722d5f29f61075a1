#pragma once

#include <functional>
#include <string>

#include "base/handle.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector.h"

namespace Vellum {
class Transform;
}

namespace Lightfoot {

/// What bends a projectile's straight path: the curves are read at the share of the way covered.
struct FlightBends {
    AnimationCurve moveXCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float moveXMultiplier = 0.0f;
    AnimationCurve moveYCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float moveYMultiplier = 0.0f;
};

/// Where a projectile on its straight path stands towards its aim point.
struct FlightAim {
    Vector3 direction;
    float distance = 0.0f;
    /// 0 at the start, rising towards 1; 1 for a flight whose start is its aim.
    float progress = 0.0f;
};

FlightAim TakeAim(const Vector3& startPosition, const Vector3& normalPosition, const Vector3& aimPoint);

/// Whether a step of that length reaches the aim point. A point too close to have a direction counts as reached, or
/// a flight that ends a hair before its aim would stand still there for ever.
bool Reaches(const FlightAim& aim, const Vector3& step);

/// The point beside the straight path. The bends are not accumulated: each frame adds them afresh.
Vector3 Bend(const Vector3& normalPosition, const FlightAim& aim, const FlightBends& bends);

/// One play of a projectile: what the caller handed over. It is pending while a callback is still set.
struct ProjectilePlay {
    using Callback = std::function<void()>;

    bool IsPending() const { return hited || complete; }

    /// Calls the hit, then the end, each cleared before it is called.
    void Finish();

    Vector3 sourceScale;
    Handle<Transform> target;
    int layer = 0;
    Callback hited;
    Callback complete;
};

/// The settings of a projectile that is itself the flying object.
struct SingleFlightSettings {
    /// Units per second at the start.
    float speed = 5.0f;
    /// Units per second squared.
    float acceleration = 10.0f;
    FlightBends bends;
};

/// The flight of a projectile that moves itself, chasing a target that may move. Main thread only.
class SingleFlight {
public:
    void Start(const Vector3& position, const SingleFlightSettings& settings);

    /// One frame of flight for `self`. Returns true on arrival, with `self` on the target's last known position.
    bool Step(Transform& self, const Handle<Transform>& target, const SingleFlightSettings& settings, float deltaTime);

    Vector3 startPosition;
    Vector3 normalPosition;
    Vector3 targetPosition;
    float currentSpeed = 0.0f;
};

}  // namespace Lightfoot
