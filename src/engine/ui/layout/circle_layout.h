#pragma once

#include "engine/ui/layout/layout_logic.h"

// Layouts around the origin of the group. Angles are in degrees, counter-clockwise from the x axis.

namespace Vellum {

/// Spreads children evenly over a whole circle, or along a sector.
struct CircleLayout {
    LIGHTFOOT_MEMBER_ENUM(LayoutMode, int, Hypodispersion, Sector);

    /// Places the children. The group then asks for the radius at least, and prefers the children's bounds.
    void CalculateRadial(LayoutGroupLogic& group) const;

    LayoutMode mode = LayoutMode::Hypodispersion;
    float radius = 0.0f;
    float initAngle = 0.0f;

    /// Keeps the neighbours in a sector keepRadLenVal apart along the arc.
    bool keepRadLen = false;
    float keepRadLenVal = 0.0f;
    float sectorAngle = 0.0f;
    bool sectorAlignCenter = false;

    /// Whether the angle grows from child to child.
    bool sectorClockwise = true;
};

/// Places every child, shown or not, at equal steps along an arc.
struct RadialLayout {
    void CalculateRadial(const Transform& group) const;

    float distance = 0.0f;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    float startAngle = 0.0f;
};

}  // namespace Vellum
