/*
 * Walks a line of cells once to build a table of running offsets, then takes placement and
 * visibility from that table. MeasureContent has to run first, and again after a change of size,
 * spacing or direction. The visible range comes from a binary search, which needs the offsets in
 * ascending order.
 */
#include "engine/scrolling/linear_view_layout.h"

#include "engine/ui/controls/with_axis.h"

namespace Vellum {

Vector2 LinearViewLayout::MeasureContent(int cellCount, const std::function<Vector2(int index)>& getCellSize) {
    if (cellCount <= 0) {
        return {};
    }
    if (static_cast<size_t>(cellCount) > cellSizeArray.size()) {
        cellSizeArray.assign(static_cast<size_t>(cellCount), 0.0f);
        cellOffsetArray.assign(static_cast<size_t>(cellCount), 0.0f);
    }
    const int axis = GetAxis();
    float length = 0.0f;
    float breadth = 0.0f;
    for (int index = 0; index < cellCount; ++index) {
        const Vector2 size = getCellSize(index);
        cellSizeArray[index] = size[axis];
        cellOffsetArray[index] = length;
        // The spacing follows the last cell too: sizes 100 and 50 with spacing 10 give offsets 0
        // and 110 and a length of 170.
        length += size[axis] + spacing;
        breadth = std::max(breadth, size[1 - axis]);
    }
    return axis == 0 ? Vector2{length, breadth} : Vector2{breadth, length};
}

ListViewLogic::Range LinearViewLayout::FindVisibleCells(ScrollRectLogic& scrollRect, int cellCount) const {
    const int axis = GetAxis();
    const float view = scrollRect.GetViewRect()->GetSize()[axis];
    const float scrolled = scrollRect.GetNormalizedPosition(axis) * (scrollRect.GetContent()->GetSize()[axis] - view);
    const int count = std::min(cellCount, CountOf(cellOffsetArray));
    // With offsets 0, 110 and 170, a view of 100 and 120 scrolled away, the searches give 2 and 3,
    // so the range covers cells 1 and 2.
    const int start = GetCellIndexAtPosition(scrolled, 0, count);
    // The cell before the first that begins in view reaches into it.
    return {start > 0 ? start - 1 : start, GetCellIndexAtPosition(scrolled + view, 0, count)};
}

void LinearViewLayout::PlaceCell(RectTransform& cell, int index) const {
    // Anchors and pivot in the lower left corner let the offset serve as the anchored position.
    // The size across the line stays as it was.
    cell.SetAnchorMin({});
    cell.SetAnchorMax({});
    cell.SetPivot({});
    const int axis = GetAxis();
    cell.SetAnchoredPosition(GetCellOffset(index));
    cell.SetSizeDelta(WithAxis(cell.GetSizeDelta(), axis, cellSizeArray.at(static_cast<size_t>(index))));
}

Vector2 LinearViewLayout::GetCellOffset(int index) const {
    return WithAxis({}, GetAxis(), cellOffsetArray.at(static_cast<size_t>(index)));
}

int LinearViewLayout::GetCellIndexAtPosition(float position, int startIndex, int endIndex) const {
    while (startIndex < endIndex) {
        const int middle = startIndex + (endIndex - startIndex) / 2;
        if (position <= cellOffsetArray[middle]) {
            endIndex = middle;
        } else {
            startIndex = middle + 1;
        }
    }
    return startIndex;
}

}  // namespace Vellum
