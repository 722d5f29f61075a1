#pragma once

#include "engine/scrolling/list_view_logic.h"

namespace Vellum {

/// The geometry of a list of equal cells in lines of `arrangeCount`, which scrolls across its lines. A vertical grid
/// fills its rows from the top, a horizontal one its columns from the bottom, or from the top in reverse. Every
/// operation takes a scroll rect that has a content.
struct GridViewLayout {
    LIGHTFOOT_MEMBER_ENUM(ScrollDirectionEnum, int, Horizontal, Vertical);
    LIGHTFOOT_MEMBER_ENUM(FillDirectionEnum, int, Forward, Reverse);

    Vector2 MeasureContent(int cellCount) const;
    ListViewLogic::Range FindVisibleCells(ScrollRectLogic& scrollRect) const;
    void PlaceCell(const ScrollRectLogic& scrollRect, RectTransform& cell, int index) const;

    /// Where a jump brings the view; the fill direction does not count here.
    Vector2 GetCellOffset(int index) const;

    /// One frame's pull towards a whole line.
    void PullToLine(ScrollRectLogic& scrollRect) const;

    // The first cell of the line that a position along the content lies in or before, and the first one past the line
    // that it lies in.
    int GetCellIndexAtPositionXStart(float position) const;
    int GetCellIndexAtPositionXEnd(float position) const;
    int GetCellIndexAtPositionYStart(float position) const;
    int GetCellIndexAtPositionYEnd(float position) const;

    ScrollDirectionEnum scrollDirection = ScrollDirectionEnum::Horizontal;
    FillDirectionEnum fillDirection = FillDirectionEnum::Forward;
    Vector2 spacing;
    Vector2 cellSize;
    /// Cells across the scrolling axis. Fewer than one count as one.
    int arrangeCount = 1;
    bool snapping = false;
    float snapSpeed = 5.0f;

private:
    bool IsVertical() const { return scrollDirection == ScrollDirectionEnum::Vertical; }
    int GetAxis() const { return IsVertical() ? 1 : 0; }
    int GetLineLength() const { return std::max(arrangeCount, 1); }
    Vector2 GetStride() const { return cellSize + spacing; }

    /// Line and slot of a cell: (slot, line) for a vertical grid, (line, slot) for a horizontal one.
    Vector2 GetGridPlace(int index, bool appliesFill) const;
    int GetFirstCellOfLine(float line) const;
};

}  // namespace Vellum
