#pragma once

#include <optional>

#include "base/handle.h"
#include "engine/math/geometry.h"
#include "engine/math/rect.h"

namespace Vellum {

class Camera;
class Canvas;
class RectTransform;
class Transform;

/// Between screen points and rectangles. Without a camera, as for an overlay canvas, world units are screen pixels.
class RectTransformUtility {
public:
    static Ray ScreenPointToRay(const Handle<Camera>& camera, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const Handle<Camera>& camera, Vector3 worldPoint);

    /// The point of the rectangle's plane, inside the rectangle or not. Nothing when the plane is not ahead.
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const Transform& rect, Vector2 screenPoint,
                                                                     const Handle<Camera>& camera);
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const Transform& rect, Vector2 screenPoint,
                                                                     const Handle<Camera>& camera);

    /// The edges belong to the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Handle<Camera>& camera);

    /// Local values, moved onto whole screen pixels when there is a canvas, it is pixel-perfect and in a screen mode.
    static Vector2 PixelAdjustPoint(Vector2 point, const Transform& element, const Handle<Canvas>& canvas);
    static Rect PixelAdjustRect(const RectTransform& rect, const Handle<Canvas>& canvas);
};

}  // namespace Vellum
