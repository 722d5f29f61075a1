/*
 * Arranges children in a grid whose cell counts come from a constraint or from the room in the
 * group. CalcAlongAxis turns those counts into the sizes that the group asks for. Placing then
 * works in two turns: the horizontal one sizes the children, and the vertical one places them on
 * both axes, when it needs the group's width as well as its height.
 */
#include <climits>

#include "engine/ui/layout/layout_logic.h"

namespace Vellum {
namespace {

using Constraint = GridLayout::Constraint;

/// Keeps a cell that fits exactly from being lost to rounding.
constexpr float kFitTolerance = 0.001f;

/// Columns and rows.
using CellCounts = std::array<int, 2>;

// Rounds up without adding to the count first, so a divisor of INT_MAX can't overflow: 7 by 3
// gives 3, and 5 by INT_MAX gives 1.
int DivideUp(int count, int divisor) {
    return count / divisor + (count % divisor > 0 ? 1 : 0);
}

int GetFixedCount(const GridLayout& grid) {
    // Keeps the divisor in DivideUp above zero.
    return std::max(grid.constraintCount, 1);
}

std::optional<int> GetFixedAxis(const GridLayout& grid) {
    if (grid.constraint == Constraint::FixedColumnCount) {
        return 0;
    }
    return grid.constraint == Constraint::FixedRowCount ? std::optional(1) : std::nullopt;
}

float GetPitch(const GridLayout& grid, int axis) {
    return grid.cellSize[axis] + grid.spacing[axis];
}

float GetSpan(const GridLayout& grid, int axis, int cellCount) {
    // There is one spacing fewer than there are cells: three cells of 50 with a spacing of 10 span
    // 3 * 60 - 10 = 170.
    return GetPitch(grid, axis) * static_cast<float>(cellCount) - grid.spacing[axis];
}

int CountFittingCells(const GridLayout& grid, const LayoutGroupLogic& group, int axis) {
    // Cells that take no room would divide by zero or less, so their number is left unlimited.
    if (GetPitch(grid, axis) <= 0.0f) {
        return INT_MAX;
    }
    const float room = group.GetGroupRect().GetSize()[axis] - static_cast<float>(group.padding.GetTotal(axis));
    // The last cell needs no spacing after it, so one spacing is added to the room: 170 + 10 over
    // a pitch of 60 gives 3. A group smaller than a cell still counts one.
    return std::max(1, FloorToInt((room + grid.spacing[axis] + kFitTolerance) / GetPitch(grid, axis)));
}

int CountAvailableCells(const GridLayout& grid, const LayoutGroupLogic& group, int axis) {
    const std::optional<int> fixedAxis = GetFixedAxis(grid);
    if (!fixedAxis) {
        return CountFittingCells(grid, group, axis);
    }
    // The free axis gets as many cells as the children need: 7 children in 3 fixed columns take 3
    // rows.
    return axis == fixedAxis ? GetFixedCount(grid) : std::max(DivideUp(group.GetChildCount(), GetFixedCount(grid)), 1);
}

void SizeChildren(const GridLayout& grid, const LayoutGroupLogic& group) {
    for (int index = 0; index < group.GetChildCount(); ++index) {
        RectTransform& child = group.GetChildRect(index);
        child.SetAnchorMin(Vector2::kUp);
        child.SetAnchorMax(Vector2::kUp);
        child.SetSizeDelta(grid.cellSize);
    }
}

void PlaceChildren(const GridLayout& grid, LayoutGroupLogic& group) {
    const int count = group.GetChildCount();
    const int along = grid.startAxis == GridLayout::Axis::Horizontal ? 0 : 1;
    const int across = 1 - along;
    const int perLine = CountAvailableCells(grid, group, along);

    CellCounts used{};
    // Only cells in use count towards the aligned block: 5 children in a line with room for 8 use
    // 5. The uncapped perLine still serves for the division below, where INT_MAX puts every child
    // on one line.
    used[along] = Clamp(perLine, 1, count);
    used[across] = Clamp(CountAvailableCells(grid, group, across), 1, DivideUp(count, perLine));
    const Vector2 start{group.GetStartOffset(0, GetSpan(grid, 0, used[0])),
                        group.GetStartOffset(1, GetSpan(grid, 1, used[1]))};
    const int corner = ToUnderlying(grid.startCorner);
    // Relies on the order of the corners: an odd value is a right one, and the upper half of the
    // values are lower ones.
    const std::array isMirrored{corner % 2 == 1, corner / 2 == 1};

    for (int index = 0; index < count; ++index) {
        for (const int axis : {0, 1}) {
            const int fromCorner = axis == along ? index % perLine : index / perLine;
            // With 3 cells to a line and an upper right start, child 3 is first in the second
            // line, so it lands in column 3 - 1 - 0 = 2 of row 1.
            const int cell = isMirrored[axis] ? used[axis] - 1 - fromCorner : fromCorner;
            const float position = start[axis] + GetPitch(grid, axis) * static_cast<float>(cell);
            group.SetChildAlongAxis(index, axis, position, grid.cellSize[axis]);
        }
    }
}

}  // namespace

void GridLayout::CalcAlongAxis(LayoutGroupLogic& group, int axis) const {
    const int count = group.GetChildCount();
    const auto sizeOf = [&](int cellCount) {
        return static_cast<float>(group.padding.GetTotal(axis)) + GetSpan(*this, axis, cellCount);
    };
    const std::optional<int> fixedAxis = GetFixedAxis(*this);
    if (!fixedAxis && axis == 0) {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // ask for 4 columns.
        group.totals[axis] = {sizeOf(1), sizeOf(CeilToInt(std::sqrt(count))), LayoutOverrides::kNotSet};
        return;
    }
    // For the height of a flexible grid this is the number of columns that fit the present width,
    // so the width must be set before the vertical sizes are worked out.
    const int otherCount = fixedAxis ? GetFixedCount(*this) : CountFittingCells(*this, group, 0);
    // An empty fixedAxis equals no axis, so a flexible grid takes the DivideUp branch.
    const float size = sizeOf(axis == fixedAxis ? GetFixedCount(*this) : DivideUp(count, otherCount));
    group.totals[axis] = {size, size, LayoutOverrides::kNotSet};
}

void GridLayout::SetChildrenAlongAxis(LayoutGroupLogic& group, int axis) const {
    axis == 0 ? SizeChildren(*this, group) : PlaceChildren(*this, group);
}

}  // namespace Vellum
