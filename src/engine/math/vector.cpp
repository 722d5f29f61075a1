/*
 * Holds the longer vector operations. Normalizing, angles, stepping and length limits are
 * templates that the public methods of the vector types share, so a change there reaches each type
 * that calls them. Slerp turns its direction with a Quaternion, whose own code normalizes vectors
 * through this one, and SmoothDamp runs on the same SpringStep as the scalar version.
 */
#include "engine/math/vector.h"

#include "engine/math/quaternion.h"
#include "engine/math/spring.h"

namespace Vellum {
namespace {

template <class Vector>
Vector Normalize(Vector vector) {
    const float length = vector.Magnitude();
    // Short vectors give exact zero instead of a direction made of rounding noise. Callers such as
    // Slerp test for that zero.
    return length > kVectorEpsilon ? vector / length : Vector{};
}

template <class Vector>
float AngleBetween(Vector from, Vector to) {
    constexpr float kLeastLengthProduct = 1e-15f;
    const float lengthProduct = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (lengthProduct < kLeastLengthProduct) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    return std::acos(Clamp(Vector::Dot(from, to) / lengthProduct, -1.0f, 1.0f)) * kRadToDeg;
}

template <class Vector>
Vector StepTowards(Vector current, Vector target, float maxDistance) {
    const Vector way = target - current;
    const float distance = way.Magnitude();
    // The test for zero keeps a negative `maxDistance` from dividing by a zero distance.
    if (distance == 0.0f || distance <= maxDistance) {
        return target;
    }
    // From (0, 0) towards (3, 4) with a limit of 1, the step is (0.6, 0.8).
    return current + way / distance * maxDistance;
}

template <class Vector>
Vector LimitLength(Vector vector, float maxLength) {
    if (vector.SqrMagnitude() > maxLength * maxLength) {
        return vector / vector.Magnitude() * maxLength;
    }
    return vector;
}

}  // namespace

Vector2 Vector2::Normalized() const {
    return Normalize(*this);
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return AngleBetween(from, to);
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the z of the cross product. Opposite vectors along an axis give zero
    // there, which Sign counts as positive: 180.
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    return LimitLength(vector, maxLength);
}

Vector3 Vector3::Normalized() const {
    return Normalize(*this);
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    return AngleBetween(from, to);
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis decides the sign alone and does not change the size of the angle. Right to forward
    // about up is -90.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Lerp(Vector3 from, Vector3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}

Vector3 Vector3::Slerp(Vector3 from, Vector3 to, float t) {
    t = Clamp01(t);
    const Vector3 start = from.Normalized();
    const Vector3 end = to.Normalized();
    // Without two different directions there is no turn to make, and a straight blend does.
    if (start == kZero || end == kZero || start == end) {
        return Lerp(from, to, t);
    }
    const Vector3 cross = Cross(start, end);
    const Vector3 axis = cross == kZero ? AnyPerpendicular(start) : cross;
    const float degrees = std::atan2(cross.Magnitude(), Dot(start, end)) * kRadToDeg;
    // Halfway from (2, 0, 0) to (0, 4, 0), the direction has turned 45 degrees and the length is
    // 3.
    return Quaternion::AngleAxis(degrees * t, axis) * start * Base::Lerp(from.Magnitude(), to.Magnitude(), t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed) {
    const SpringStep step(smoothTime, deltaTime);
    // Limiting the offset limits the speed: the spring then pulls to a nearer goal at `current -
    // offset`.
    const Vector3 offset = ClampMagnitude(current - target, step.GetLongestOffset(maxSpeed));
    const Vector3 result = current - offset + step.Advance(offset, velocity);

    // Positive when the result lies beyond the target, seen from the start. Clearing the velocity
    // lets the next step begin at rest.
    const bool overshot = Dot(target - current, result - target) > 0.0f;
    if (overshot) {
        velocity = kZero;
        return target;
    }
    return result;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    return LimitLength(vector, maxLength);
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onto) {
    const float squaredLength = onto.SqrMagnitude();
    if (squaredLength < std::numeric_limits<float>::min()) {
        return kZero;
    }
    // Dividing by the squared length lets `onto` have other lengths than one: (3, 4, 0) onto (2,
    // 0, 0) is (12, 0, 0) / 4 = (3, 0, 0).
    return onto * Dot(vector, onto) / squaredLength;
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Needs a unit normal. (1, -1, 0) against (0, 1, 0) becomes (1, 1, 0).
    return direction - normal * (2.0f * Dot(direction, normal));
}

Vector3 Vector3::AnyPerpendicular(Vector3 direction) {
    // Up where it can be, so that turning right round is a turn on the spot.
    constexpr float kNearlyVertical = 0.9f;
    // A steep direction uses right instead, since projecting an almost parallel up would leave
    // next to nothing to normalize.
    return ProjectOnPlane(std::abs(direction.y) < kNearlyVertical ? kUp : kRight, direction).Normalized();
}

Vector4 Vector4::Normalized() const {
    return Normalize(*this);
}

Vector4 Vector4::Lerp(Vector4 from, Vector4 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(Vector4 from, Vector4 to, float t) {
    return from + (to - from) * t;
}

}  // namespace Vellum
