/*
 * Declares a graphic whose only work is to filter raycasts through a polygon collider, together
 * with the record that its outline comes from.
 */
#pragma once

#include <vector>

#include "client/rgui/graphics/graphic/rgui_graphic.h"

namespace Vellum {
class PolygonCollider2D;
}

namespace Lightfoot {

struct RGUIBlockPolygonItem {
    bool autoTiling = false;
    std::vector<Vector2> points;
};

void Fields(RGUIArchive& archive, RGUIBlockPolygonItem& item);

/// Draws nothing, and lets raycasts hit its node only inside a polygon.
class RGUIBlockPolygon final : public RGUIGraphic {
public:
    const Handle<PolygonCollider2D>& GetPolygon() const { return polygon; }
    void GetInspectorInfo(Handle<PolygonCollider2D>& polygon) const { polygon = this->polygon; }

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) override;

private:
    // Not owned: it points at the pooled record from ReadInPool until awake reads it, and is null
    // if no record was read.
    const RGUIBlockPolygonItem* record = nullptr;
    Handle<PolygonCollider2D> polygon;
};

}  // namespace Lightfoot
