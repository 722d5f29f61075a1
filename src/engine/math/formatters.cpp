/*
 * Writes each maths type as text with a fixed number of decimals, so the text is for reading and
 * does not restore the exact value. Matrices, bounds, planes and rays hand their vectors back to
 * fmt, which reaches the vector overloads here through the formatter in the header; a change to a
 * vector's text therefore shows in those types too.
 */
#include "engine/math/formatters.h"

namespace Vellum {

std::string ToString(const Vector2& vector) {
    return fmt::format("({:.2f}, {:.2f})", vector.x, vector.y);
}

std::string ToString(const Vector3& vector) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", vector.x, vector.y, vector.z);
}

std::string ToString(const Vector4& vector) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", vector.x, vector.y, vector.z, vector.w);
}

std::string ToString(const Vector2Int& vector) {
    return fmt::format("({}, {})", vector.x, vector.y);
}

std::string ToString(const Vector3Int& vector) {
    return fmt::format("({}, {}, {})", vector.x, vector.y, vector.z);
}

std::string ToString(const Quaternion& rotation) {
    // Small turns need the extra places: one degree about an axis gives a component of about
    // 0.00873, which two decimals would show as 0.01.
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", rotation.x, rotation.y, rotation.z, rotation.w);
}

std::string ToString(const Matrix4x4& matrix) {
    return fmt::format("({}, {}, {}, {})", matrix.GetRow(0), matrix.GetRow(1), matrix.GetRow(2), matrix.GetRow(3));
}

std::string ToString(const Rect& rect) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.x, rect.y, rect.width, rect.height);
}

std::string ToString(const RectInt& rect) {
    return fmt::format("(x:{}, y:{}, width:{}, height:{})", rect.x, rect.y, rect.width, rect.height);
}

std::string ToString(const Bounds& bounds) {
    return fmt::format("Center: {}, Extents: {}", bounds.center, bounds.extents);
}

std::string ToString(const Plane& plane) {
    return fmt::format("(normal:{}, distance:{:.2f})", plane.normal, plane.distance);
}

std::string ToString(const Ray& ray) {
    return fmt::format("Origin: {}, Direction: {}", ray.origin, ray.direction);
}

std::string ToString(const Color& color) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}

std::string ToString(const Color32& color) {
    // The channels print as numbers from 0 to 255, under the same RGBA prefix that Color uses for
    // its fractions.
    return fmt::format("RGBA({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

}  // namespace Vellum
