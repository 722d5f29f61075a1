#pragma once

#include <functional>
#include <vector>

#include "engine/scrolling/list_view_logic.h"

namespace Vellum {

/// The geometry of one line of cells of their own lengths, each followed by the spacing. Cell 0 lies at the left or
/// bottom edge of the content. Every operation but the measure takes a scroll rect that has a content.
struct LinearViewLayout {
    LIGHTFOOT_MEMBER_ENUM(ScrollDirectionEnum, int, Horizontal, Vertical);

    /// Asks every cell for its size, and keeps where each one begins.
    Vector2 MeasureContent(int cellCount, const std::function<Vector2(int index)>& getCellSize);
    ListViewLogic::Range FindVisibleCells(ScrollRectLogic& scrollRect, int cellCount) const;
    void PlaceCell(RectTransform& cell, int index) const;
    Vector2 GetCellOffset(int index) const;

    /// The first of the cells from `startIndex` up to `endIndex` that begins at the position or after it; `endIndex`
    /// when none does.
    int GetCellIndexAtPosition(float position, int startIndex, int endIndex) const;

    ScrollDirectionEnum scrollDirection = ScrollDirectionEnum::Horizontal;
    float spacing = 0.0f;

    /// Kept from the template; a line does not snap.
    bool snapping = false;

    // Grown to the cell count when that is larger, never shrunk: entries past the count are stale.
    std::vector<float> cellSizeArray;
    std::vector<float> cellOffsetArray;

private:
    int GetAxis() const { return scrollDirection == ScrollDirectionEnum::Vertical ? 1 : 0; }
};

}  // namespace Vellum
