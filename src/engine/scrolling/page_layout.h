#pragma once

#include "engine/scrolling/list_view_logic.h"

namespace Vellum {

/// The geometry of a list of equal pages, each of which can stand in the middle of the view. Pages count from the left
/// or from the bottom. Every operation takes a scroll rect that has a content.
struct PageLayout {
    LIGHTFOOT_MEMBER_ENUM(PageDirectionEnum, int, Horizontal, Vertical);

    Vector2 MeasureContent(const ScrollRectLogic& scrollRect, int pageCount) const;
    ListViewLogic::Range FindVisiblePages(ScrollRectLogic& scrollRect) const;

    /// The page nearest to the middle of the view. It need not exist.
    int FindMiddlePage(ScrollRectLogic& scrollRect) const;
    Vector2 GetPageOffset(int index) const;
    void PlacePage(const ScrollRectLogic& scrollRect, RectTransform& page, int index) const;

    /// Shrinks a page by its distance from the middle of the view.
    void ScalePage(const ScrollRectLogic& scrollRect, RectTransform& page) const;

    /// One frame's pull towards the nearest page. A glide goes on beside it.
    void PullToPage(ScrollRectLogic& scrollRect) const;

    PageDirectionEnum pageDirection = PageDirectionEnum::Horizontal;
    Vector2 pageSize;
    float spacing = 0.0f;

    /// The smallest scale, and the distance at which a page would be half its size. No range, no scaling.
    float pageScale = 0.0f;
    float scaleRange = 0.0f;
    bool snapping = false;
    float snapSpeed = 0.0f;

private:
    int GetAxis() const { return pageDirection == PageDirectionEnum::Horizontal ? 0 : 1; }
    float GetPitch() const { return pageSize[GetAxis()] + spacing; }
    float GetViewSize(const ScrollRectLogic& scrollRect) const;
    float GetHiddenSize(const ScrollRectLogic& scrollRect) const;

    /// How many pages the view has moved from the first.
    float GetProgress(ScrollRectLogic& scrollRect) const;
};

}  // namespace Vellum
