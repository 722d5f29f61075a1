/*
 * Leaves measuring and placing to the flow layout it inherits and records the last row's width
 * after both, never below zero.
 */
#include "client/widgets/layout/flow_layout_group2.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {

void FlowLayoutGroup2::CalcLayoutInput(int axis) {
    LayoutGroup::CalcLayoutInput(axis);
    // Rows are measured in the horizontal pass; the vertical one leaves lastRowWidth alone.
    if (axis == 0) {
        FlowLayout::CalcLayoutInput(*this, IsWidthFitted());
        lastRowWidth = std::max(MeasureLastRow(*this, IsWidthFitted()), 0.0f);
    }
}

void FlowLayoutGroup2::SetLayout(int axis) {
    SetChildrenAlongAxis(*this, axis, IsWidthFitted());
    // With a spacing of 10, a measured 130 is kept as 120, while an empty row's -10 becomes 0.
    lastRowWidth = std::max(MeasureLastRow(*this, IsWidthFitted()) - spacing.x, 0.0f);
}

bool FlowLayoutGroup2::IsWidthFitted() const {
    const Handle<ContentSizeFitter> fitter = GetGameObject()->GetComponent<ContentSizeFitter>();
    return fitter && fitter->horizontalFit != FitMode::Unconstrained;
}

void FlowLayoutGroup2::Fields(FieldArchive& archive) {
    LayoutGroup::Fields(archive);
    archive.Value("spacing", spacing);
    archive.Value("rowAlignment", rowAlignment);
    archive.Value("workingRowWidth", workingRowWidth);
    archive.Value("minRowWidth", minRowWidth);
    archive.Value("rowPadding", rowPadding);
}

}  // namespace Lightfoot::Korbelt
