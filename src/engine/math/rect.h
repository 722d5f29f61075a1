#pragma once

#include "engine/math/vector.h"

namespace Vellum {

/// A rectangle by its lowest corner and its size, which may be negative.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return FromPositionSize(min, max - min); }
    static constexpr Rect FromPositionSize(Vector2 position, Vector2 size) {
        return {position.x, position.y, size.x, size.y};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2.0f; }

    /// Each moves one edge and leaves the opposite one.
    void SetXMin(float edge);
    void SetYMin(float edge);
    void SetXMax(float edge) { width = edge - x; }
    void SetYMax(float edge) { height = edge - y; }

    /// The lower edges are inside, the upper ones outside.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }
    /// Touching is not overlapping.
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }
    /// The same area with no negative size.
    Rect Ordered() const;

    /// Between points and their place in the rectangle, clamped to [0, 1].
    Vector2 NormalizedToPoint(Vector2 normalized) const;
    Vector2 PointToNormalized(Vector2 point) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// A rectangle of whole pixels or cells.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace Vellum
