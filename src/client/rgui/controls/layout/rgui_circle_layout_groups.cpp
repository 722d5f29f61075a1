/*
 * Reads the stored settings of the circle and radial groups, and runs the circle group's measuring
 * pass.
 */
#include "client/rgui/controls/layout/rgui_circle_layout_groups.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, CircleLayoutGroupItem& item) {
    archive.Value("mode", item.mode);
    archive.Value("radius", item.radius);
    archive.Value("initAngle", item.initAngle);
    archive.Value("keepRadLen", item.keepRadLen);
    archive.Value("keepRadLenVal", item.keepRadLenVal);
    archive.Value("sectorAngle", item.sectorAngle);
    archive.Value("sectorAlignCenter", item.sectorAlignCenter);
    archive.Value("sectorClockwise", item.sectorClockwise);
}

void Fields(RGUIArchive& archive, RadialLayoutGroupItem& item) {
    archive.Value("distance", item.distance);
    archive.Value("minAngle", item.minAngle);
    archive.Value("maxAngle", item.maxAngle);
    archive.Value("startAngle", item.startAngle);
}

// The child list has to be rebuilt first, because the radial step works on it. The same step runs
// again in OnControlLayout, which reuses this list and does not gather the children anew.
void RGUICircleLayoutGroup::OnCalcLayout() {
    CalcLayoutElementNodes();
    CalculateRadial(*this);
}

}  // namespace Lightfoot
