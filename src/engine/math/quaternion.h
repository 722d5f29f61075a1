#pragma once

#include "engine/math/vector.h"

namespace Vellum {

/// A rotation. Angles are in degrees. A new one is all zeros, which is not kIdentity but also turns no vector.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const Quaternion kIdentity;

    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Points z along `forward`. The identity for a zero vector; the shortest turn when `up` does not help.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::kUp);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// The rotation that takes x, y and z to three unit vectors at right angles to each other.
    static Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward);

    /// Each in [0, 360).
    Vector3 EulerAngles() const;
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    /// The identity when there is no length to divide by.
    Quaternion Normalized() const;
    constexpr bool Equals(Quaternion other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);

    /// All of these take the shorter way round. Lerp and Slerp clamp `t`.
    static Quaternion Lerp(Quaternion from, Quaternion to, float t);
    static Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t);
    static Quaternion Slerp(Quaternion from, Quaternion to, float t);
    static Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

inline constexpr Quaternion Quaternion::kIdentity{0, 0, 0, 1};

/// Turns by `b`, then by `a`.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}

constexpr Vector3 operator*(Quaternion rotation, Vector3 vector) {
    const Vector3 axis{rotation.x, rotation.y, rotation.z};
    const Vector3 twice = Vector3::Cross(axis, vector) * 2.0f;
    return vector + twice * rotation.w + Vector3::Cross(axis, twice);
}

/// True within about a sixth of a degree; Equals is exact.
constexpr bool operator==(Quaternion a, Quaternion b) {
    constexpr float kLeastEqualDot = 1.0f - 1e-6f;
    return Quaternion::Dot(a, b) > kLeastEqualDot;
}

}  // namespace Vellum
