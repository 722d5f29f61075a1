/*
 * Supplies the sprite's uv range for circle images, limits a touch blocker to a polygon, and saves
 * the radial layout's settings while narrowing its input pass to one axis.
 */
#include "client/korbelt/circle_images.h"

#include "engine/graphics/resources/sprite.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot::Korbelt {

Vector4 CircleImage::GetUvRange() const {
    const Handle<Sprite>& shown = GetActiveSprite();
    return shown ? shown->GetOuterUV() : Vector4::kZero;
}

Handle<PolygonCollider2D> UIBlockPolygon::GetPolygon() {
    if (!polygon) {
        polygon = GetGameObject()->GetComponent<PolygonCollider2D>();
    }
    return polygon;
}

// Without a collider no point is valid. Without an event camera the screen point is tested as it
// is; with one it is first projected onto the rectangle's plane, and a failed projection counts as
// a miss.
bool UIBlockPolygon::IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) {
    const Handle<PolygonCollider2D> outline = GetPolygon();
    if (!outline) {
        return false;
    }
    if (!eventCamera) {
        return outline->OverlapPoint(screenPoint);
    }
    const std::optional<Vector3> world =
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*GetTransform(), screenPoint, eventCamera);
    return world && outline->OverlapPoint(world->XY());
}

void RadialLayoutGroup::CalcLayoutInput(int axis) {
    if (axis == 0) {
        LayoutGroup::CalcLayoutInput(axis);
    }
}

void RadialLayoutGroup::Fields(FieldArchive& archive) {
    LayoutGroup::Fields(archive);
    archive.Value("distance", distance);
    archive.Value("minAngle", minAngle);
    archive.Value("maxAngle", maxAngle);
    archive.Value("startAngle", startAngle);
}

}  // namespace Lightfoot::Korbelt
