/*
 * Makes, reads and blends rotations stored as an axis times the sine of half the angle, with the
 * cosine of that half in w. Building from angles ends in AboutUnitAxis, building from directions
 * in FromToRotation or FromAxes, and blending in Mix. A quaternion and its negative are the same
 * rotation, which is why the blends and Angle look at the sign of a dot product or of w.
 */
#include "engine/math/quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace Vellum {
namespace {

// The axis must be a unit vector, or the result is no unit quaternion. 90 degrees about y gives
// (0, 0.7071, 0, 0.7071).
Quaternion AboutUnitAxis(float degrees, Vector3 axis) {
    const float half = degrees * kDegToRad * 0.5f;
    const Vector3 scaled = axis * std::sin(half);
    return {scaled.x, scaled.y, scaled.z, std::cos(half)};
}

// The shares need not add up to one, since normalizing takes out a common factor. Shares that
// cancel out give the identity.
Quaternion Mix(Quaternion a, float aShare, Quaternion b, float bShare) {
    const Quaternion sum{a.x * aShare + b.x * bShare, a.y * aShare + b.y * bShare, a.z * aShare + b.z * bShare,
                         a.w * aShare + b.w * bShare};
    return sum.Normalized();
}

float ToWrappedDegrees(double radians) {
    // Rounding must not turn an angle of zero into 359.99997.
    constexpr double kNoise = 1e-6;
    return std::abs(radians) < kNoise ? 0.0f : NormalizeAngle(static_cast<float>(glm::degrees(radians)));
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AboutUnitAxis(degrees.y, Vector3::kUp) * AboutUnitAxis(degrees.x, Vector3::kRight) *
           AboutUnitAxis(degrees.z, Vector3::kForward);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unitAxis = axis.Normalized();
    // Normalized returns exact zero for an axis of 1e-5 or shorter, which names no turn.
    return unitAxis == Vector3::kZero ? kIdentity : AboutUnitAxis(degrees, unitAxis);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 ahead = forward.Normalized();
    const Vector3 right = Vector3::Cross(up.Normalized(), ahead).Normalized();
    // The cross product vanishes when `up` runs along `forward` or when either of them is zero.
    if (right == Vector3::kZero) {
        return FromToRotation(Vector3::kForward, ahead);
    }
    // The given `up` need not be at right angles to `forward`; this second cross product supplies
    // one that is.
    return FromAxes(right, Vector3::Cross(ahead, right), ahead);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 start = from.Normalized();
    const Vector3 end = to.Normalized();
    const Vector3 axis = Vector3::Cross(start, end);
    const float cosine = Vector3::Dot(start, end);
    if (axis == Vector3::kZero) {
        // Opposite vectors leave the axis open: forward to back becomes a half turn about y. A
        // zero vector has a cosine of 0 and gives the identity.
        return cosine < 0.0f ? AboutUnitAxis(kHalfTurnDegrees, Vector3::AnyPerpendicular(start)) : kIdentity;
    }
    return AngleAxis(std::atan2(axis.Magnitude(), cosine) * kRadToDeg, axis);
}

Quaternion Quaternion::FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    const glm::quat rotation =
        glm::quat_cast(glm::mat3(right.x, right.y, right.z, up.x, up.y, up.z, forward.x, forward.y, forward.z));
    return Quaternion{rotation.x, rotation.y, rotation.z, rotation.w}.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    // In double precision, because the pitch is badly conditioned near the poles.
    const Quaternion unit = Normalized();
    // glm takes w first here. The second normalization removes the single-precision rounding left
    // in the length.
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(unit.w, unit.x, unit.y, unit.z)));
    const glm::dvec3 right = axes[0];
    const glm::dvec3 up = axes[1];
    const glm::dvec3 forward = axes[2];
    // The cosine of the pitch, never negative, so the pitch stays within -90 and 90 before
    // wrapping: looking 30 degrees up reads 330.
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = ToWrappedDegrees(std::atan2(-forward.y, level));

    // Looking straight up or down, yaw and roll are the same turn. It is reported as yaw.
    constexpr double kLeastLevel = 1e-4;
    if (level < kLeastLevel) {
        return {pitch, ToWrappedDegrees(std::atan2(-right.z, right.x)), 0.0f};
    }
    // `right.y` and `up.y` both carry the cosine of the pitch as a factor, and atan2 cancels it.
    return {pitch, ToWrappedDegrees(std::atan2(forward.x, forward.z)), ToWrappedDegrees(std::atan2(right.y, up.y))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion unit = Normalized();
    const Vector3 scaledAxis{unit.x, unit.y, unit.z};
    degrees = 2.0f * std::atan2(scaledAxis.Magnitude(), unit.w) * kRadToDeg;
    axis = scaledAxis == Vector3::kZero ? Vector3::kRight : scaledAxis.Normalized();
}

Quaternion Quaternion::Normalized() const {
    // Most rotations that are set arrive as units, the identity above all, and dividing by one changes nothing.
    const float squaredLength = Dot(*this, *this);
    if (squaredLength == 1.0f) {
        return *this;
    }
    const float length = std::sqrt(squaredLength);
    if (!std::isnormal(length)) {
        return kIdentity;
    }
    return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    // Taking |w| keeps the angle within 180, so a turn of 270 counts as 90. Lengths other than one
    // scale both arguments alike and drop out.
    return 2.0f * std::atan2(Vector3{turn.x, turn.y, turn.z}.Magnitude(), std::abs(turn.w)) * kRadToDeg;
}

Quaternion Quaternion::Lerp(Quaternion from, Quaternion to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion from, Quaternion to, float t) {
    return Mix(from, 1.0f - t, to, t * Sign(Dot(from, to)));
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    constexpr float kNearlyParallel = 0.9995f;
    const float cosine = Dot(from, to);
    // For equal rotations the arc is zero and both sines vanish, which would leave Mix nothing to
    // normalize. The limit is a turn of about 3.6 degrees.
    if (std::abs(cosine) > kNearlyParallel) {
        return LerpUnclamped(from, to, t);
    }
    const float arc = std::acos(std::abs(cosine));
    return Mix(from, std::sin(arc * (1.0f - t)), to, std::sin(arc * t) * Sign(cosine));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float degrees = Angle(from, to);
    // Zero is tested by itself because a negative `maxDegrees` would otherwise lead to a division
    // by zero.
    if (degrees == 0.0f || degrees <= maxDegrees) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegrees / degrees);
}

}  // namespace Vellum
