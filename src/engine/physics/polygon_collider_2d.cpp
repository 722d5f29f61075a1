/*
 * Tests a world point against a polygon by counting the edges to its right. Corners are taken
 * relative to the point, which is thus the origin.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/transform.h"

namespace Vellum {

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!IsActiveAndEnabled() || points.empty()) {
        return false;
    }
    const Transform& transform = *GetTransform();
    const auto fromPoint = [&](Vector2 corner) {
        return transform.TransformPoint(ToVector3(corner)).XY() - worldPoint;
    };

    // A point is inside when the outline passes it an odd number of times on its right.
    bool isInside = false;
    // Starting from the last corner makes the first edge the one that closes the outline.
    Vector2 start = fromPoint(points.back());
    for (const Vector2 corner : points) {
        const Vector2 end = fromPoint(corner);
        // Edges with both ends on the same side are skipped, level ones too, so the divisor is
        // never zero. From (2, -1) to (4, 3) the fraction is 0.25 and x is 2.5, which counts.
        if ((start.y > 0.0f) != (end.y > 0.0f) && Lerp(start.x, end.x, start.y / (start.y - end.y)) > 0.0f) {
            isInside = !isInside;
        }
        start = end;
    }
    return isInside;
}

void PolygonCollider2D::Fields(FieldArchive& archive) {
    archive.Value("points", points);
    archive.Value("autoTiling", autoTiling);
}

}  // namespace Vellum
