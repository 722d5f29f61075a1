/*
 * Runs the same radial placement for measuring and for placing, with the object itself supplying
 * the settings, so the children already stand in place once measuring is done.
 */
#include "client/widgets/layout/circle_layout_group.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

void CircleLayoutGroup::CalcLayoutInput(int axis) {
    LayoutGroup::CalcLayoutInput(axis);
    CalculateRadial(*this);
}

void CircleLayoutGroup::SetInitAngle(float angle) {
    initAngle = angle;
    // The base pass comes before the radial one, in the same order as in CalcLayoutInput.
    LayoutGroup::CalcLayoutInput(0);
    CalculateRadial(*this);
}

void CircleLayoutGroup::Fields(FieldArchive& archive) {
    LayoutGroup::Fields(archive);
    archive.Value("mode", mode);
    archive.Value("radius", radius);
    archive.Value("initAngle", initAngle);
    archive.Value("keepRadLen", keepRadLen);
    archive.Value("keepRadLenVal", keepRadLenVal);
    archive.Value("sectorAngle", sectorAngle);
    archive.Value("sectorAlignCenter", sectorAlignCenter);
    archive.Value("sectorClockwise", sectorClockwise);
}

}  // namespace Lightfoot
