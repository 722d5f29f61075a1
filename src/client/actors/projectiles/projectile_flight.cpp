/*
 * Moves a projectile along a straight path towards an aim point that may shift, and bends only the
 * position given to the object. Start sets both path points and the speed; each Step then takes
 * the aim, tests for arrival and otherwise advances. TakeAim measures from the unbent
 * normalPosition, so bends do not feed back into distance or progress. ProjectilePlay holds the
 * callbacks that its owner fires through Finish.
 */
#include "client/actors/projectiles/projectile_flight.h"

#include <limits>

#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

constexpr float kNoDistance = 1e-5f;

bool IsNotZero(float value) {
    return std::abs(value) >= 8.0f * std::numeric_limits<float>::denorm_min();
}

}  // namespace

// With the start at 0, the straight point at 4 and the aim at 10, distance is 6 and progress is 1
// - 6 / 10 = 0.4. An aim that moves can lower progress again, even below 0.
FlightAim TakeAim(const Vector3& startPosition, const Vector3& normalPosition, const Vector3& aimPoint) {
    FlightAim aim;
    const Vector3 way = aimPoint - normalPosition;
    aim.distance = way.Magnitude();
    if (aim.distance > kNoDistance) {
        aim.direction = way / aim.distance;
    }
    // A flight that starts at its aim has covered its whole way, rather than dividing by nothing.
    const float whole = (aimPoint - startPosition).Magnitude();
    aim.progress = whole > 0.0f ? 1.0f - aim.distance / whole : 1.0f;
    return aim;
}

bool Reaches(const FlightAim& aim, const Vector3& step) {
    return aim.distance <= kNoDistance || aim.distance * aim.distance <= step.SqrMagnitude();
}

Vector3 Bend(const Vector3& normalPosition, const FlightAim& aim, const FlightBends& bends) {
    Vector3 point = normalPosition;
    if (IsNotZero(bends.moveXMultiplier)) {
        point += Vector3::Cross(aim.direction, Vector3::kUp) * bends.moveXMultiplier *
                 bends.moveXCurve.Evaluate(aim.progress);
    }
    if (IsNotZero(bends.moveYMultiplier)) {
        point += Vector3::kUp * bends.moveYMultiplier * bends.moveYCurve.Evaluate(aim.progress);
    }
    return point;
}

void ProjectilePlay::Finish() {
    if (Callback hit = std::exchange(hited, {})) {
        hit();
    }
    if (Callback end = std::exchange(complete, {})) {
        end();
    }
}

void SingleFlight::Start(const Vector3& position, const SingleFlightSettings& settings) {
    startPosition = position;
    normalPosition = position;
    currentSpeed = settings.speed;
}

bool SingleFlight::Step(Transform& self, const Handle<Transform>& target, const SingleFlightSettings& settings,
                        float deltaTime) {
    if (target) {
        targetPosition = target->GetPosition();
    }
    // The speed grows before the step is taken: from 5, with acceleration 10 and a frame of 0.1 s,
    // the step is 6 * 0.1 = 0.6.
    currentSpeed += settings.acceleration * deltaTime;
    const FlightAim aim = TakeAim(startPosition, normalPosition, targetPosition);
    const Vector3 step = aim.direction * (currentSpeed * deltaTime);
    if (Reaches(aim, step)) {
        self.SetPosition(targetPosition);
        return true;
    }
    normalPosition += step;
    // The bend uses the progress from before this step. LookAt comes after, so that it turns from
    // the new position.
    self.SetPosition(Bend(normalPosition, aim, settings.bends));
    self.LookAt(targetPosition);
    return false;
}

}  // namespace Lightfoot
