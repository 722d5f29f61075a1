/*
 * Defines the float and integer vectors that the matrices, quaternions and rectangles are made
 * from or work with. They are plain values: the binary operators return new ones, and the compound
 * forms store that result back in their left side. Small arithmetic is constexpr and inline, while
 * operations that need square roots with a fallback, trigonometry or the spring are declared here
 * and defined elsewhere. Two kinds of equality run side by side, so callers have to choose between
 * `==`, which tolerates rounding, and Equals, which does not.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "engine/math/scalar.h"

// Space is left-handed: x right, y up, z forward. Angles are in degrees. `*` and `/` between two vectors work by
// component. `==` allows a tiny difference; Equals is exact.

namespace Vellum {

/// A vector no longer than this has no direction, and two vectors closer than this are equal.
inline constexpr float kVectorEpsilon = 1e-5f;
/// Vectors whose squared distance lies below this are closer than kVectorEpsilon. Squared in single precision, which
/// gives a little less than 1e-10, so a move of exactly 1e-5 still counts. `==` between vectors and colours takes it.
inline constexpr float kCloserThanEpsilonSquared = kVectorEpsilon * kVectorEpsilon;
/// One float step above kCloserThanEpsilonSquared: vectors whose squared distance lies below this are within
/// kVectorEpsilon, so that a change of exactly 1e-5 in one component is no change. IsWithinEpsilon takes it.
inline constexpr float kWithinEpsilonSquared = 1e-10f;

/// A point or direction in a plane.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Declared here and defined further down, because a constexpr member of its own type needs the
    // finished struct.
    static const Vector2 kZero, kOne, kLeft, kRight, kUp, kDown;

    // Returns a reference, so that loops over the axes can write as well as read. The index is
    // checked first, since the last component would otherwise answer for each wrong number.
    float& operator[](int axis) {
        Require(axis >= 0 && axis < 2, "Invalid Vector2 index");
        return axis == 0 ? x : y;
    }
    // Works on a copy to reuse the checked selection above; the float is returned by value and
    // outlives that copy.
    float operator[](int axis) const { return Vector2(*this)[axis]; }

    // Compares with the float `==`, so 0 equals -0 and a NaN component makes a vector unequal even
    // to itself.
    constexpr bool Equals(Vector2 other) const { return x == other.x && y == other.y; }
    // Enough for comparing lengths without a square root, provided the other side is squared too.
    // Components around 1e20 overflow to infinity.
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for a vector no longer than kVectorEpsilon, so the result has a length of either about
    // one or zero.
    Vector2 Normalized() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Chosen for each component by itself, so the result may be neither argument: (3, 1) and (2,
    // 5) give (2, 1). Rect::Ordered finds its lowest corner this way.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    static float Distance(Vector2 a, Vector2 b);
    // Between 0 and 180, whichever vector comes first. Vectors too short to have a direction give
    // 0.
    static float Angle(Vector2 from, Vector2 to);
    /// Positive when the turn is anticlockwise.
    static float SignedAngle(Vector2 from, Vector2 to);
    // `t` is clamped to [0, 1], so the result stays between the two ends.
    static Vector2 Lerp(Vector2 from, Vector2 to, float t);
    // Goes on past the ends: from 1 to 3 with a `t` of 2, a component reaches 5.
    static Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t);
    // Returns the target itself once it is within reach, so repeated steps with a positive
    // distance end exactly there.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    // Shorter vectors come back unchanged; longer ones keep their direction. `maxLength` is
    // expected not to be negative.
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
};

/// A point or direction in space.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vector3 kZero, kOne, kLeft, kRight, kUp, kDown, kForward, kBack;

    float& operator[](int axis) {
        Require(axis >= 0 && axis < 3, "Invalid Vector3 index");
        return axis == 0 ? x : (axis == 1 ? y : z);
    }
    float operator[](int axis) const { return Vector3(*this)[axis]; }

    constexpr Vector2 XY() const { return {x, y}; }
    // The ground plane: z of the space vector becomes y of the flat one.
    constexpr Vector2 XZ() const { return {x, z}; }
    constexpr bool Equals(Vector3 other) const { return x == other.x && y == other.y && z == other.z; }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const;
    // False for NaN as well as infinity. Matrix4x4::GetRotation uses it to notice an axis that was
    // divided by a zero length.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // At right angles to both arguments, with right x up = forward. Swapping the arguments flips
    // the result, and parallel ones give zero, which LookRotation and FromToRotation test for.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static Vector3 Abs(Vector3 a) { return {std::abs(a.x), std::abs(a.y), std::abs(a.z)}; }
    static float Distance(Vector3 a, Vector3 b);
    static float Angle(Vector3 from, Vector3 to);
    // Takes the sign from the side of `axis` on which the cross product of the two vectors lies;
    // zero counts as positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Lerp(Vector3 from, Vector3 to, float t);
    static Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t);
    /// Turns the direction at an even pace and interpolates the length; `t` is clamped.
    static Vector3 Slerp(Vector3 from, Vector3 to, float t);
    // Covers at most `maxDistance` in a straight line and never steps past the target when that
    // distance is positive.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    // `velocity` is both read and written: the caller keeps one for each moving value and hands it
    // back at the next step. It becomes zero when the target is overshot.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = kInfinity);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    // The part of `vector` that runs along `onto`, which may have another length than one. Zero
    // when `onto` is too short to divide by.
    static Vector3 Project(Vector3 vector, Vector3 onto);
    // What Project leaves over. A zero normal takes nothing away and returns the vector as it was.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    // `normal` must have a length of one, because its length enters the result squared.
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    /// Some unit vector at right angles to the given unit vector.
    static Vector3 AnyPerpendicular(Vector3 direction);
};

/// Four floats: a homogeneous point, a plane, a set of borders or a shader value.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const Vector4 kZero, kOne;

    // Matrix4x4 reaches its rows through this operator, so the check here also guards the row
    // index of a matrix.
    float& operator[](int axis) {
        Require(axis >= 0 && axis < 4, "Invalid Vector4 index");
        return axis < 2 ? (axis == 0 ? x : y) : (axis == 2 ? z : w);
    }
    float operator[](int axis) const { return Vector4(*this)[axis]; }

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector2 ZW() const { return {z, w}; }
    // Drops w without dividing by it. A projected point still needs that division, which
    // MultiplyPoint does itself.
    constexpr Vector3 XYZ() const { return {x, y, z}; }
    constexpr bool Equals(Vector4 other) const { return XYZ().Equals(other.XYZ()) && w == other.w; }
    // Counts w like the other three, so for a homogeneous point this is not the squared distance
    // from the origin.
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 from, Vector4 to, float t);
    static Vector4 LerpUnclamped(Vector4 from, Vector4 to, float t);
};

/// A pixel, a cell of a grid, or a size in either.
struct Vector2Int {
    int x = 0;
    int y = 0;

    // Exact, unlike `==` on float vectors: whole numbers carry no rounding to forgive.
    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    // Plain int arithmetic, so the caller has to keep the products within the range of an int.
    friend constexpr Vector2Int operator*(Vector2Int a, int scale) { return {a.x * scale, a.y * scale}; }
};

/// A cell of a grid in space.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    friend constexpr bool operator==(Vector3Int, Vector3Int) = default;
    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, int scale) { return {a.x * scale, a.y * scale, a.z * scale}; }
};

inline constexpr Vector2 Vector2::kZero{0, 0};
inline constexpr Vector2 Vector2::kOne{1, 1};
inline constexpr Vector2 Vector2::kLeft{-1, 0};
inline constexpr Vector2 Vector2::kRight{1, 0};
inline constexpr Vector2 Vector2::kUp{0, 1};
inline constexpr Vector2 Vector2::kDown{0, -1};

inline constexpr Vector3 Vector3::kZero{0, 0, 0};
inline constexpr Vector3 Vector3::kOne{1, 1, 1};
inline constexpr Vector3 Vector3::kLeft{-1, 0, 0};
inline constexpr Vector3 Vector3::kRight{1, 0, 0};
inline constexpr Vector3 Vector3::kUp{0, 1, 0};
inline constexpr Vector3 Vector3::kDown{0, -1, 0};
// The direction that an unrotated object faces; LookRotation turns this axis onto the one it is
// given.
inline constexpr Vector3 Vector3::kForward{0, 0, 1};
inline constexpr Vector3 Vector3::kBack{0, 0, -1};

inline constexpr Vector4 Vector4::kZero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::kOne{1, 1, 1, 1};

// Floats hold whole numbers exactly up to 2^24; larger coordinates may be rounded.
constexpr Vector2 ToVector2(Vector2Int vector) {
    return {static_cast<float>(vector.x), static_cast<float>(vector.y)};
}
constexpr Vector3 ToVector3(Vector3Int vector) {
    return {static_cast<float>(vector.x), static_cast<float>(vector.y), static_cast<float>(vector.z)};
}
constexpr Vector3 ToVector3(Vector2 xy, float z = 0.0f) {
    return {xy.x, xy.y, z};
}
// w decides whether translation applies: the default of 0 makes a direction, 1 a point. TRS uses 0
// for its three axes and 1 for the position.
constexpr Vector4 ToVector4(Vector3 xyz, float w = 0.0f) {
    return {xyz.x, xyz.y, xyz.z, w};
}

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
// No dot product: (2, 3) * (4, 5) is (8, 15), where Dot gives 23.
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator*(Vector2 a, float scale) {
    return {a.x * scale, a.y * scale};
}
constexpr Vector2 operator*(float scale, Vector2 a) {
    return a * scale;
}
// A divisor of zero is not checked and yields infinities or NaN.
constexpr Vector2 operator/(Vector2 a, float divisor) {
    return {a.x / divisor, a.y / divisor};
}
constexpr Vector2 operator/(Vector2 a, Vector2 b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
// Returns the left side by reference, so that the result can be used further.
constexpr Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
constexpr Vector2& operator*=(Vector2& a, Vector2 b) {
    return a = a * b;
}
constexpr Vector2& operator*=(Vector2& a, float b) {
    return a = a * b;
}
constexpr Vector2& operator/=(Vector2& a, float b) {
    return a = a / b;
}
// Tolerance does not carry over: with x at 0, 0.9e-5 and 1.8e-5, neighbours are equal but the
// outer two are not. A hash or a sorted key therefore cannot build on it.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return (a - b).SqrMagnitude() < kCloserThanEpsilonSquared;
}

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vector3 operator*(Vector3 a, float scale) {
    return {a.x * scale, a.y * scale, a.z * scale};
}
constexpr Vector3 operator*(float scale, Vector3 a) {
    return a * scale;
}
// GetRotation counts on the unchecked division here: a zero vector over its zero length becomes
// NaN, which IsFinite then reports.
constexpr Vector3 operator/(Vector3 a, float divisor) {
    return {a.x / divisor, a.y / divisor, a.z / divisor};
}
constexpr Vector3 operator/(Vector3 a, Vector3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
constexpr Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
constexpr Vector3& operator*=(Vector3& a, Vector3 b) {
    return a = a * b;
}
constexpr Vector3& operator*=(Vector3& a, float b) {
    return a = a * b;
}
constexpr Vector3& operator/=(Vector3& a, float b) {
    return a = a / b;
}
// The tolerance is absolute, not relative to the size: two tiny vectors may be equal though they
// point in opposite directions. A NaN component makes the comparison false.
constexpr bool operator==(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() < kCloserThanEpsilonSquared;
}

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
constexpr Vector4 operator*(Vector4 a, float scale) {
    return {a.x * scale, a.y * scale, a.z * scale, a.w * scale};
}
constexpr Vector4 operator*(float scale, Vector4 a) {
    return a * scale;
}
constexpr Vector4 operator/(Vector4 a, float divisor) {
    return {a.x / divisor, a.y / divisor, a.z / divisor, a.w / divisor};
}
constexpr Vector4 operator/(Vector4 a, Vector4 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4& operator+=(Vector4& a, Vector4 b) {
    return a = a + b;
}
constexpr Vector4& operator-=(Vector4& a, Vector4 b) {
    return a = a - b;
}
constexpr Vector4& operator*=(Vector4& a, Vector4 b) {
    return a = a * b;
}
constexpr Vector4& operator*=(Vector4& a, float b) {
    return a = a * b;
}
constexpr Vector4& operator/=(Vector4& a, float b) {
    return a = a / b;
}
// The differences of the four components are added up, so four small ones can together exceed the
// limit: 0.6e-5 in each makes a distance of 1.2e-5. Comparing matrices with `==` applies this to
// each column separately.
constexpr bool operator==(Vector4 a, Vector4 b) {
    return (a - b).SqrMagnitude() < kCloserThanEpsilonSquared;
}

/// Within kVectorEpsilon of each other, where `==` asks for closer: a difference of exactly 1e-5 in one component
/// passes.
template <typename V>
constexpr bool IsWithinEpsilon(V a, V b) {
    // Works for types that offer subtraction and SqrMagnitude, which the float vectors do and the
    // integer ones do not.
    return (a - b).SqrMagnitude() < kWithinEpsilonSquared;
}

}  // namespace Vellum
