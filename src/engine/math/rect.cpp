/*
 * Moves the lower edges of a rectangle, orders negative sizes and converts between points and
 * fractions of the size.
 */
#include "engine/math/rect.h"

namespace Vellum {

void Rect::SetXMin(float edge) {
    // The width comes first, because XMax still needs the old x.
    width = XMax() - edge;
    x = edge;
}

void Rect::SetYMin(float edge) {
    height = YMax() - edge;
    y = edge;
}

Rect Rect::Ordered() const {
    return FromPositionSize(Vector2::Min(Min(), Max()), {std::abs(width), std::abs(height)});
}

Vector2 Rect::NormalizedToPoint(Vector2 normalized) const {
    return {Lerp(x, XMax(), normalized.x), Lerp(y, YMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(Vector2 point) const {
    return {InverseLerp(x, XMax(), point.x), InverseLerp(y, YMax(), point.y)};
}

}  // namespace Vellum
