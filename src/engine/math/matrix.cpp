/*
 * Builds and takes apart 4x4 transforms. Translation, rotation, scale and LookAt go through TRS,
 * while Ortho, Frustum, the determinant, the inverse and transposition go to glm and come back by
 * bit cast. GetRotation and GetLossyScale split the axes of a TRS matrix so that TRS can join them
 * again.
 */
#include "engine/math/matrix.h"

#include <bit>
#include <glm/gtc/matrix_transform.hpp>

namespace Vellum {
namespace {

// A bit cast is enough because both types hold sixteen floats, column after column.
glm::mat4 ToGlm(const Matrix4x4& matrix) {
    return std::bit_cast<glm::mat4>(matrix);
}

Matrix4x4 FromGlm(const glm::mat4& matrix) {
    return std::bit_cast<Matrix4x4>(matrix);
}

}  // namespace

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    return TRS(offset, Quaternion::kIdentity, Vector3::kOne);
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return TRS(Vector3::kZero, rotation, Vector3::kOne);
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    return TRS(Vector3::kZero, Quaternion::kIdentity, scale);
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::kOne);
}

Matrix4x4 Matrix4x4::Perspective(float verticalDegrees, float aspect, float near, float far) {
    // glm's own perspective aborts on an aspect of zero, which a minimised window has.
    const float top = near * std::tan(verticalDegrees * kDegToRad * 0.5f);
    // With 90 degrees, a near of 0.1 and an aspect of 2, top is 0.1 and the sides lie at -0.2 and
    // 0.2.
    return Frustum(-top * aspect, top * aspect, -top, top, near, far);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float near, float far) {
    return FromGlm(glm::orthoRH_NO(left, right, bottom, top, near, far));
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float near, float far) {
    return FromGlm(glm::frustumRH_NO(left, right, bottom, top, near, far));
}

void Matrix4x4::SetColumn(int column, Vector4 values) {
    for (int row = 0; row < 4; ++row) {
        (*this)(row, column) = values[row];
    }
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {columns[0][row], columns[1][row], columns[2][row], columns[3][row]};
}

void Matrix4x4::SetRow(int row, Vector4 values) {
    for (int column = 0; column < 4; ++column) {
        (*this)(row, column) = values[column];
    }
}

Quaternion Matrix4x4::GetRotation() const {
    // Divides by the length directly: Normalized would turn an axis of 1e-5 or shorter into zero,
    // and a zero axis has to become NaN for the finite test below.
    const auto direction = [](Vector3 axis) { return axis / axis.Magnitude(); };
    const Vector3 forward = direction(columns[2].XYZ());
    const Vector3 up = direction(columns[1].XYZ());
    if (!forward.IsFinite()) {
        // Flat things are often scaled to zero in depth; the other two axes still tell the rotation.
        return Quaternion::LookRotation(Vector3::Cross(direction(columns[0].XYZ()), up), up);
    }
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::GetLossyScale() const {
    const Vector3 right = columns[0].XYZ();
    const Vector3 up = columns[1].XYZ();
    const Vector3 forward = columns[2].XYZ();
    // The columns cannot tell which axis was mirrored, so x takes the sign: a scale of (1, -1, 1)
    // comes back as (-1, 1, 1), and GetRotation makes up for it with a half turn about z.
    const float handedness = Sign(Vector3::Dot(Vector3::Cross(right, up), forward));
    return {right.Magnitude() * handedness, up.Magnitude(), forward.Magnitude()};
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

Matrix4x4 Matrix4x4::Inverse() const {
    // isnormal turns down zero, subnormal, infinite and NaN determinants, so a uniform scale of
    // 1e-13 counts as having no inverse.
    return std::isnormal(Determinant()) ? FromGlm(glm::inverse(ToGlm(*this))) : kZero;
}

Matrix4x4 Matrix4x4::Transposed() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

bool Matrix4x4::Equals(const Matrix4x4& other) const {
    // Exact, where the defaulted == takes on the tolerance of Vector4.
    return std::ranges::equal(columns, other.columns, &Vector4::Equals);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 projected = *this * ToVector4(point, 1.0f);
    return projected.XYZ() / projected.w;
}

}  // namespace Vellum
