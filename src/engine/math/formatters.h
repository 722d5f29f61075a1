/*
 * Gives streams and fmt one shared text form for the maths types. The stream operator and the fmt
 * formatter both accept what MathValue lists and forward to ToString, so a new type needs an
 * overload and a place in that list.
 */
#pragma once

#include <fmt/format.h>

#include <concepts>
#include <ostream>
#include <string>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/rect.h"

// The maths types as text, for logs, scripts and test failures.

namespace Vellum {

std::string ToString(const Vector2& vector);
std::string ToString(const Vector3& vector);
std::string ToString(const Vector4& vector);
std::string ToString(const Vector2Int& vector);
std::string ToString(const Vector3Int& vector);
std::string ToString(const Quaternion& rotation);
std::string ToString(const Matrix4x4& matrix);
std::string ToString(const Rect& rect);
std::string ToString(const RectInt& rect);
std::string ToString(const Bounds& bounds);
std::string ToString(const Plane& plane);
std::string ToString(const Ray& ray);
std::string ToString(const Color& color);
std::string ToString(const Color32& color);

template <class T, class... Choices>
concept OneOf = (std::same_as<T, Choices> || ...);

// The match is exact, so a type that merely converts to one of these does not pick up the
// templates below.
template <class T>
concept MathValue = OneOf<T, Vector2, Vector3, Vector4, Vector2Int, Vector3Int, Quaternion, Matrix4x4, Rect, RectInt,
                          Bounds, Plane, Ray, Color, Color32>;

template <MathValue T>
std::ostream& operator<<(std::ostream& stream, const T& value) {
    return stream << ToString(value);
}

}  // namespace Vellum

// Parsing is inherited from the string formatter, so a width or alignment applies to the finished
// text, not to each number in it.
template <Vellum::MathValue T>
struct fmt::formatter<T> : fmt::formatter<std::string_view> {
    auto format(const T& value, format_context& context) const {
        return formatter<std::string_view>::format(Vellum::ToString(value), context);
    }
};
