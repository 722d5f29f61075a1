/*
 * Relates screen points to rectangles in the scene, and snaps rectangles to whole pixels. A hit
 * test is a chain: the screen point becomes a ray, the ray meets the rectangle's plane, and the
 * meeting point is taken into local space and compared with the area. A ray that misses the plane
 * passes an empty result down the chain. Snapping works in the root canvas's space and leaves the
 * input as it is unless the canvas asks for it.
 */
#include "engine/ui/canvas/rect_transform_utility.h"

#include "engine/graphics/view/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"

namespace Vellum {
namespace {

/// How far in front of the screen's plane a ray starts when there is no camera.
constexpr float kOverlayRayDistance = 10000.0f;

bool SnapsToPixels(const Handle<Canvas>& canvas) {
    return canvas && canvas->IsPixelPerfect() && canvas->GetRenderMode() != RenderMode::WorldSpace;
}

}  // namespace

// Without a camera, screen and world share x and y, so the point (300, 200) gives a ray from (300,
// 200, -10000) straight ahead.
Ray RectTransformUtility::ScreenPointToRay(const Handle<Camera>& camera, Vector2 screenPoint) {
    return camera ? camera->ScreenPointToRay(screenPoint)
                  : Ray(ToVector3(screenPoint, -kOverlayRayDistance), Vector3::kForward);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Handle<Camera>& camera, Vector3 worldPoint) {
    return (camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint).XY();
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const Transform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Handle<Camera>& camera) {
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Plane plane = Plane::FromNormalAndPoint(rect.GetForward(), rect.GetPosition());
    // A ray that starts on the plane has its answer already, even if it runs along the plane and
    // has no single crossing.
    if (plane.GetDistanceToPoint(ray.origin) == 0.0f) {
        return ray.origin;
    }
    const std::optional<float> distance = plane.Raycast(ray);
    return distance ? std::optional(ray.GetPoint(*distance)) : std::nullopt;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const Transform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Handle<Camera>& camera) {
    const std::optional<Vector3> point = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    return point ? std::optional(rect.InverseTransformPoint(*point).XY()) : std::nullopt;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Handle<Camera>& camera) {
    // Every point has the local coordinate 0 along a flattened axis, which would make the rectangle endless.
    const Vector3 scale = rect.GetLossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return false;
    }
    const std::optional<Vector2> point = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    // Put in order first, because with a negative width or height the minimum would exceed the
    // maximum and no point could pass. Points on the edges count as inside.
    const Rect area = rect.GetRect().Ordered();
    return point && point->x >= area.XMin() && point->x <= area.XMax() && point->y >= area.YMin() &&
           point->y <= area.YMax();
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const Transform& element, const Handle<Canvas>& canvas) {
    if (!SnapsToPixels(canvas)) {
        return point;
    }
    const Transform& root = *canvas->GetRootCanvas()->GetTransform();
    const Vector2 middle = canvas->GetRenderingDisplaySize() / 2.0f;
    const float scaleFactor = canvas->GetScaleFactor();

    const Vector3 inRoot = root.InverseTransformPoint(element.TransformPoint(ToVector3(point, 0.0f)));
    // The root's origin lies at the middle of the display, which matters for odd sizes: at 1921
    // wide and scale 2, x = 10.1 becomes 20.2 + 960.5 = 980.7, which snaps to 981, a shift of 0.15
    // in root units.
    const Vector2 pixel = inRoot.XY() * scaleFactor + middle;
    // Halves go up on both sides of zero, -2.5 to -2, where std::round would go to -3.
    const Vector2 shift = (Vector2{std::floor(pixel.x + 0.5f), std::floor(pixel.y + 0.5f)} - pixel) / scaleFactor;
    // The shift is a displacement, so it goes back through the vector transforms, which leave
    // positions out.
    return point + element.InverseTransformVector(root.TransformVector(ToVector3(shift, 0.0f))).XY();
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform& rect, const Handle<Canvas>& canvas) {
    const Rect area = rect.GetRect();
    if (!SnapsToPixels(canvas)) {
        return area;
    }
    // The corners snap separately, so the size can change: edges at pixels 0.4 and 10.6 go to 0
    // and 11, and a width of 10.2 becomes 11.
    return Rect::FromMinMax(PixelAdjustPoint(area.Min(), rect, canvas), PixelAdjustPoint(area.Max(), rect, canvas));
}

}  // namespace Vellum
