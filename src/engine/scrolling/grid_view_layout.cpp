/*
 * Turns cell indexes into places in the content, and scroll positions back into cell indexes.
 * GetGridPlace splits an index into slot and line, which the stride scales to a distance; the
 * position lookups divide by the stride, and GetFirstCellOfLine makes an index of the line. No
 * scroll state is kept here: sizes and positions are read from the scroll rect on each call.
 */
#include "engine/scrolling/grid_view_layout.h"

#include "engine/scene/time.h"
#include "engine/ui/controls/with_axis.h"

namespace Vellum {
namespace {

/// Times the snap speed, this is the distance from which the pull lands at once.
constexpr float kLandingFactor = 0.03f;

Vector2 GetHiddenSize(const ScrollRectLogic& scrollRect) {
    return scrollRect.GetContent()->GetSize() - scrollRect.GetViewRect()->GetSize();
}

}  // namespace

Vector2 GridViewLayout::MeasureContent(int cellCount) const {
    const int across = GetLineLength();
    // A line that is only partly filled counts whole: 7 cells, 3 across, take 3 lines.
    const int lines = cellCount / across + (cellCount % across != 0 ? 1 : 0);
    const auto extent = [&](int axis, int count) {
        return cellSize[axis] * static_cast<float>(count) + spacing[axis] * static_cast<float>(count - 1);
    };
    return IsVertical() ? Vector2{extent(0, across), extent(1, lines)} : Vector2{extent(0, lines), extent(1, across)};
}

ListViewLogic::Range GridViewLayout::FindVisibleCells(ScrollRectLogic& scrollRect) const {
    const Vector2 view = scrollRect.GetViewRect()->GetSize();
    const Vector2 hidden = GetHiddenSize(scrollRect);
    if (!IsVertical()) {
        const float scrolled = scrollRect.GetNormalizedPosition(0) * hidden.x;
        return {GetCellIndexAtPositionXStart(scrolled), GetCellIndexAtPositionXEnd(scrolled + view.x)};
    }
    // Rows count from the top, the scroll position from the bottom.
    const float scrolled = scrollRect.GetNormalizedPosition(1) * hidden.y;
    const float height = scrollRect.GetContent()->GetSize().y;
    // With a height of 1000, a view of 300 and position 1, 700 is hidden and scrolled, so the
    // range runs from 0 to 300 below the top.
    return {GetCellIndexAtPositionYStart(height - (view.y + scrolled)), GetCellIndexAtPositionYEnd(height - scrolled)};
}

void GridViewLayout::PlaceCell(const ScrollRectLogic& scrollRect, RectTransform& cell, int index) const {
    cell.SetAnchorMin({});
    cell.SetAnchorMax({});
    cell.SetSizeDelta(cellSize);
    const Vector2 place = GetGridPlace(index, true) * GetStride();
    if (IsVertical()) {
        cell.SetPivot(Vector2::kUp);
        // Rows count downwards but the anchored position upwards, so the place is taken from the
        // content's height.
        cell.SetAnchoredPosition({place.x, scrollRect.GetContent()->GetSize().y - place.y});
    } else {
        cell.SetPivot({});
        cell.SetAnchoredPosition(place);
    }
}

Vector2 GridViewLayout::GetCellOffset(int index) const {
    return GetGridPlace(index, false) * GetStride();
}

void GridViewLayout::PullToLine(ScrollRectLogic& scrollRect) const {
    if (!snapping) {
        return;
    }
    const int axis = GetAxis();
    const float hidden = GetHiddenSize(scrollRect)[axis];
    const float probe = scrollRect.GetNormalizedPosition(axis) * hidden + cellSize[axis] * 0.5f;
    // This is the index of the line's first cell, as GetCellOffset expects.
    const int line = axis == 0 ? GetCellIndexAtPositionXStart(probe) : GetCellIndexAtPositionYStart(probe);
    RectTransform& content = *scrollRect.GetContent();
    const float current = content.GetAnchoredPosition()[axis];
    float target = hidden * 0.5f - GetCellOffset(line)[axis];
    // The pull covers only a share of the remaining way, a tenth at speed 5 and 0.02 seconds, so
    // it needs a distance at which it lands. The clamp keeps a long frame from overshooting.
    if (std::abs(target - current) > snapSpeed * kLandingFactor) {
        target = current + (target - current) * Clamp01(Time::GetDeltaTime() * snapSpeed);
    }
    content.SetAnchoredPosition(WithAxis(content.GetAnchoredPosition(), axis, target));
}

int GridViewLayout::GetCellIndexAtPositionXStart(float position) const {
    return GetFirstCellOfLine(std::floor((position + spacing.x) / GetStride().x));
}

int GridViewLayout::GetCellIndexAtPositionXEnd(float position) const {
    return GetFirstCellOfLine(std::floor((position - 0.5f * spacing.x) / GetStride().x) + 1.0f);
}

int GridViewLayout::GetCellIndexAtPositionYStart(float position) const {
    return GetFirstCellOfLine(std::floor((position + spacing.y) / GetStride().y));
}

int GridViewLayout::GetCellIndexAtPositionYEnd(float position) const {
    return GetFirstCellOfLine(std::floor((position - 0.5f * spacing.y) / GetStride().y) + 1.0f);
}

Vector2 GridViewLayout::GetGridPlace(int index, bool appliesFill) const {
    const int across = GetLineLength();
    const int line = index / across;
    int slot = index % across;
    if (appliesFill && fillDirection == FillDirectionEnum::Reverse) {
        slot = across - 1 - slot;
    }
    const Vector2 place{static_cast<float>(slot), static_cast<float>(line)};
    return IsVertical() ? place : Vector2{place.y, place.x};
}

int GridViewLayout::GetFirstCellOfLine(float line) const {
    // A grid without size has no lines to find; ToInt maps that to the lowest index, which the list clamps away.
    return WrappingMultiply(ToInt(line), GetLineLength());
}

}  // namespace Vellum
