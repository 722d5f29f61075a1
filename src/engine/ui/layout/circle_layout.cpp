#include "engine/ui/layout/circle_layout.h"

namespace Vellum {
namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};

/// In radians.
struct Arc {
    float start = 0.0f;
    float step = 0.0f;
};

Vector2 PointOnCircle(float radius, float radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

void AnchorAtCenter(RectTransform& rect) {
    rect.SetAnchorMin(kCenter);
    rect.SetAnchorMax(kCenter);
    rect.SetPivot(kCenter);
}

Arc GetSectorArc(const CircleLayout& circle, float count) {
    const float start = circle.initAngle * kDegToRad;
    const float sign = circle.sectorClockwise ? 1.0f : -1.0f;
    const float sweep = sign * circle.sectorAngle * kDegToRad;
    if (circle.keepRadLen) {
        const float step = circle.radius == 0.0f ? 0.0f : sign * circle.keepRadLenVal / circle.radius;
        return {circle.sectorAlignCenter ? start + (sweep - (count - 1.0f) * step) / 2.0f : start, step};
    }
    if (circle.sectorAlignCenter) {
        const float step = sweep / (count + 1.0f);
        return {start + step, step};
    }
    return {start, count > 1.0f ? sweep / (count - 1.0f) : 0.0f};
}

void PlaceAlong(const Arc& arc, float radius, LayoutGroupLogic& group) {
    Vector2 min{kInfinity, kInfinity};
    Vector2 max = -min;
    for (int index = 0; index < group.GetChildCount(); ++index) {
        RectTransform& child = group.GetChildRect(index);
        const Vector2 size = child.GetSize();
        AnchorAtCenter(child);
        child.SetSizeDelta(size);
        const Vector2 place = PointOnCircle(radius, static_cast<float>(index) * arc.step + arc.start);
        child.SetLocalPosition(ToVector3(place, child.GetLocalPosition().z));

        const Vector2 extent = size * child.GetLocalScale().XY() / 2.0f;
        min = Vector2::Min(min, place - extent);
        max = Vector2::Max(max, place + extent);
    }
    for (const int axis : {0, 1}) {
        group.totals[axis] = {radius, std::abs(max[axis] - min[axis]), 0.0f};
    }
}

}  // namespace

void CircleLayout::CalculateRadial(LayoutGroupLogic& group) const {
    if (group.GetChildCount() == 0) {
        return;
    }
    const auto count = static_cast<float>(group.GetChildCount());
    if (mode == LayoutMode::Sector) {
        PlaceAlong(GetSectorArc(*this, count), radius, group);
    } else if (mode == LayoutMode::Hypodispersion) {
        PlaceAlong({initAngle * kDegToRad, 2.0f * kPi / count}, radius, group);
    }
}

void RadialLayout::CalculateRadial(const Transform& group) const {
    const std::vector<Handle<Transform>> children = group.GetChildren();
    for (size_t index = 0; index < children.size(); ++index) {
        // Anchors move a rectangle, so they come first.
        if (const Handle<RectTransform> rect = children[index].As<RectTransform>()) {
            AnchorAtCenter(*rect);
        }
        const float step = (maxAngle - minAngle) / static_cast<float>(children.size());
        const float degrees = step * static_cast<float>(index) + startAngle;
        children[index]->SetLocalPosition(ToVector3(PointOnCircle(distance, degrees * kDegToRad), 0.0f));
    }
}

}  // namespace Vellum
