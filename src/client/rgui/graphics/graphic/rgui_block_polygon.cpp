/*
 * Restricts pointer hits on a node to a polygon. The outline is read from a pooled record, given
 * to a 2D collider on the node's entity at awake, and tested against that collider for each
 * raycast.
 */
#include "client/rgui/graphics/graphic/rgui_block_polygon.h"

#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, RGUIBlockPolygonItem& item) {
    constexpr size_t kFloatsPerPoint = 2;
    archive.Value("autoTiling", item.autoTiling);
    // A point that the count only begins is stored whole.
    const size_t count = archive.Count("points", kAsInt16, kFloatsPerPoint, RGUIArchive::Rounding::Up);
    // Two floats make a point, so a stored count of 5 floats gives 3 points.
    archive.Elements("points", item.points, count, [&](Vector2& point) { archive.Value({}, point); });
}

void RGUIBlockPolygon::ReadInPool(int index) {
    record = &GetItem<RGUIBlockPolygonItem>(index);
}

void RGUIBlockPolygon::OnAwakeInNodeTree() {
    polygon = node->entity->GetOrAddComonentAndCom(ComType::PolygonCollider2D)->As<PolygonCollider2D>();
    // The collider of a pooled object still has its last user's outline.
    static const RGUIBlockPolygonItem kNoOutline;
    // A graphic that never read a record gets an empty outline and no auto tiling.
    const RGUIBlockPolygonItem& item = record ? *record : kNoOutline;
    polygon->SetAutoTiling(item.autoTiling);
    polygon->SetPoints(item.points);
}

bool RGUIBlockPolygon::IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) {
    // Without an event camera the screen point itself serves as the world point, at depth 0. With
    // one, the conversion may find no point, and the raycast then misses.
    const std::optional<Vector3> point = eventCamera ? RectTransformUtility::ScreenPointToWorldPointInRectangle(
                                                           *node->transform, screenPoint, eventCamera)
                                                     : ToVector3(screenPoint, 0.0f);
    return point && polygon && polygon->OverlapPoint(point->XY());
}

}  // namespace Lightfoot
