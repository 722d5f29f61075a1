/*
 * Declares two groups that place children by angle, with their stored records. Each group inherits
 * its settings from an engine layout type, which ReadInPool overwrites from the record. The circle
 * group measures in OnCalcLayout and places in OnControlLayout, while the radial group does its
 * own work only in the latter.
 */
#pragma once

#include "client/rgui/controls/layout/rgui_layout_group.h"
#include "engine/ui/layout/circle_layout.h"

namespace Lightfoot {

// The records add no fields. Being separate types, they let the Fields overloads and GetItem tell
// the two apart.
struct CircleLayoutGroupItem : CircleLayout {};
struct RadialLayoutGroupItem : RadialLayout {};

void Fields(RGUIArchive& archive, CircleLayoutGroupItem& item);
void Fields(RGUIArchive& archive, RadialLayoutGroupItem& item);

/// Spreads its children over a circle or a sector, and asks for the size of the result.
class RGUICircleLayoutGroup final : public RGUILayoutGroup, public CircleLayout {
public:
    void GetInspectorInfo(LayoutMode& mode, float& radius, float& initAngle, bool& keepRadLen, float& keepRadLenVal,
                          float& sectorAngle, bool& sectorAlignCenter, bool& sectorClockwise) const {
        mode = this->mode;
        radius = this->radius;
        initAngle = this->initAngle;
        keepRadLen = this->keepRadLen;
        keepRadLenVal = this->keepRadLenVal;
        sectorAngle = this->sectorAngle;
        sectorAlignCenter = this->sectorAlignCenter;
        sectorClockwise = this->sectorClockwise;
    }
    // The qualified assignment replaces only the layout settings and leaves the rest of the
    // component untouched.
    void ReadInPool(int index) override { CircleLayout::operator=(GetItem<CircleLayoutGroupItem>(index)); }
    // Lays out at once and does not ask for a pass, as the radial group does.
    void OnEnableInNodeTree() override { OnCalcLayout(); }
    void OnCalcLayout() override;
    void OnControlLayout() override { CalculateRadial(*this); }
};

/// Places all its children along an arc, and asks for no size.
class RGUIRadialLayoutGroup final : public RGUILayoutGroup, public RadialLayout {
public:
    void GetInspectorInfo(float& distance, float& minAngle, float& maxAngle, float& startAngle) const {
        distance = this->distance;
        minAngle = this->minAngle;
        maxAngle = this->maxAngle;
        startAngle = this->startAngle;
    }
    void ReadInPool(int index) override { RadialLayout::operator=(GetItem<RadialLayoutGroupItem>(index)); }
    void OnEnableInNodeTree() override { UpdateLayoutGroup(); }
    // Works from the transform, not from the list that CalcLayoutElementNodes builds.
    void OnControlLayout() override { CalculateRadial(*GetTransform()); }
};

}  // namespace Lightfoot
