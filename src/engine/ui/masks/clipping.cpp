/*
 * Does the arithmetic of rectangle masks: a rectangle is brought into a common space, shrunk by
 * its padding and intersected with others, or tested against a point on the screen.
 */
#include "engine/ui/masks/clipping.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Vellum {

// Only two opposite corners are converted, so the result fits when the rectangle is not rotated
// against that space.
Rect GetRectInSpaceOf(const RectTransform& rect, const Transform& space) {
    const RectTransform::Corners corners = rect.GetWorldCorners();
    return Rect::FromMinMax(space.InverseTransformPoint(corners[0]).XY(), space.InverseTransformPoint(corners[2]).XY());
}

// A width of 100 with 60 off both left and right runs from 60 to 40, which IntersectRects then
// rejects.
Rect InsetRect(const Rect& rect, const Vector4& padding) {
    return Rect::FromMinMax(rect.Min() + padding.XY(), rect.Max() - padding.ZW());
}

std::optional<Rect> IntersectRects(const Rect& first, const Rect& second) {
    const Vector2 min = Vector2::Max(first.Min(), second.Min());
    const Vector2 max = Vector2::Min(first.Max(), second.Max());
    // The comparison is strict, so rectangles that merely touch share nothing.
    if (min.x < max.x && min.y < max.y) {
        return Rect::FromMinMax(min, max);
    }
    return std::nullopt;
}

bool PaddedRectContainsScreenPoint(const RectTransform& rect, const Vector4& padding, Vector2 screenPoint,
                                   const Handle<Camera>& camera) {
    const std::optional<Vector2> point =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    const Rect area = InsetRect(rect.GetRect(), padding);
    // Here the edges count as inside. A screen point that cannot be brought into the rectangle's
    // plane is a miss.
    return point && point->x >= area.XMin() && point->x <= area.XMax() && point->y >= area.YMin() &&
           point->y <= area.YMax();
}

}  // namespace Vellum
