#pragma once

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Vellum {

/// A transform of column vectors, laid out in memory as the graphics device takes it. A new one is all zeros.
struct Matrix4x4 {
    std::array<Vector4, 4> columns{};

    static const Matrix4x4 kZero, kIdentity;

    /// Scales, then rotates, then translates.
    static constexpr Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    /// The pose of an object at `from` that faces `to`. It is not a view matrix.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    /// Projections look along -z and map depth to [-1, 1].
    static Matrix4x4 Perspective(float verticalDegrees, float aspect, float near, float far);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float near, float far);

    float& operator()(int row, int column) {
        Require(column >= 0 && column < 4, "Invalid matrix index");
        return columns[column][row];
    }
    float operator()(int row, int column) const { return GetColumn(column)[row]; }

    Vector4 GetColumn(int column) const {
        Require(column >= 0 && column < 4, "Invalid matrix index");
        return columns[column];
    }
    void SetColumn(int column, Vector4 values);
    Vector4 GetRow(int row) const;
    void SetRow(int row, Vector4 values);
    /// The sixteen numbers, column after column.
    const float* Data() const { return &columns[0].x; }

    constexpr Vector3 GetPosition() const { return columns[3].XYZ(); }
    Quaternion GetRotation() const;
    /// The lengths of the axes; x is negative when the matrix mirrors.
    Vector3 GetLossyScale() const;

    float Determinant() const;
    /// All zeros when there is no inverse.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
    bool IsIdentity() const { return *this == kIdentity; }
    bool Equals(const Matrix4x4& other) const;

    /// With the perspective division.
    Vector3 MultiplyPoint(Vector3 point) const;
    /// Without it: for transforms of objects.
    constexpr Vector3 MultiplyPoint3x4(Vector3 point) const { return MultiplyVector(point) + GetPosition(); }
    constexpr Vector3 MultiplyVector(Vector3 vector) const {
        return (columns[0] * vector.x + columns[1] * vector.y + columns[2] * vector.z).XYZ();
    }

    friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

inline constexpr Matrix4x4 Matrix4x4::kZero{};
inline constexpr Matrix4x4 Matrix4x4::kIdentity{{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}};

constexpr Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto [x, y, z, w] = rotation;
    const Vector3 right{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    const Vector3 up{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    const Vector3 forward{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    return {
        {ToVector4(right * scale.x), ToVector4(up * scale.y), ToVector4(forward * scale.z), ToVector4(position, 1)}};
}

constexpr Vector4 operator*(const Matrix4x4& matrix, Vector4 vector) {
    const auto& columns = matrix.columns;
    return columns[0] * vector.x + columns[1] * vector.y + columns[2] * vector.z + columns[3] * vector.w;
}

/// Applies `b`, then `a`.
constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return {{a * b.columns[0], a * b.columns[1], a * b.columns[2], a * b.columns[3]}};
}

}  // namespace Vellum
