#pragma once

#include "engine/ui/layout/layout_logic.h"

namespace Vellum {

/// Places children from left to right in rows that wrap, like words in a paragraph. With a lower alignment the rows are
/// filled from the last child and the bottom up.
///
/// A group "is fitted" when a fitter on its object sets its width: its rows then wrap at the working width.
class FlowLayout {
public:
    LIGHTFOOT_MEMBER_ENUM(RowAnchor, int, Upper, Middle, Lower);

    /// Works out the totals of both axes. Of widths the group asks only a minimum.
    void CalcLayoutInput(LayoutGroupLogic& group, bool isFitted) const;
    void SetChildrenAlongAxis(LayoutGroupLogic& group, int axis, bool isFitted) const;

    /// The width that the last row takes, with the spacing after each of its children but the last of all.
    float MeasureLastRow(LayoutGroupLogic& group, bool isFitted) const;

    /// Between the children of a row, and between rows.
    Vector2 spacing;

    /// Where a child stands in a higher row, unless the alignment is a middle one.
    RowAnchor rowAlignment = RowAnchor::Upper;
    float workingRowWidth = 0.0f;
    float minRowWidth = 0.0f;

    /// Indents the rows, in the order in which they are filled.
    std::vector<float> rowPadding;
};

}  // namespace Vellum
