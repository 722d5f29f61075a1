#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scrolling/grid_view_layout.h"
#include "engine/scrolling/linear_view_layout.h"
#include "engine/scrolling/page_layout.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {
class ScrollRect;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// Beside the scroll rect of its object, keeps cell objects only for the indices in view. Its owner hands out the
/// cells and takes them back through the delegates, and pools or destroys them as it likes. Nothing is shown before
/// the first Reload.
class ListView : public Behaviour, public IEventHandler, public ListViewLogic {
    VELLUM_CLASS(ListView, Behaviour)
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::BeginDrag, EventTriggerType::EndDrag}; }
    void OnBeginDrag(PointerEventData& /*pointer*/) override { draging = true; }
    void OnEndDrag(PointerEventData& /*pointer*/) override { draging = false; }

    /// The scroll rect on the same object, once one is there.
    Handle<ScrollRect> GetScrollRect();
    Handle<RectTransform> GetScrollView();
    Handle<RectTransform> GetScrollContent();

protected:
    ListView() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { ClearList(); }

private:
    void Update() override;
    void LateUpdate() override;

    /// Forgets a scroll rect that has been destroyed.
    bool Follow();

    Handle<ScrollRect> ownScrollRect;
};

/// Equal cells in lines across the scrolling axis, which may snap to whole lines.
class GridView final : public ListView, public GridViewLayout {
    VELLUM_CLASS(GridView, ListView)
private:
    void Fields(FieldArchive& archive) override;

    Vector2 CalculateContentSize(int count) override { return MeasureContent(count); }
    Range CalculateCurrentActiveCellRange() override { return FindVisibleCells(*scrollRect); }
    void LayoutCell(RectTransform& cell, int index) override { PlaceCell(*scrollRect, cell, index); }
    Vector2 GetCellPositionAtIndex(int index) override { return GetCellOffset(index); }
    void UpdateSnapping() override { PullToLine(*scrollRect); }
};

/// One line of cells whose lengths the size delegate gives.
///
/// A vertical line puts cell 0 at the bottom, while a jump counts its position from the top, as a vertical grid does.
/// So a vertical jump addresses the wrong end; templates use horizontal lines for that reason.
class LinearView final : public ListView, public LinearViewLayout {
    VELLUM_CLASS(LinearView, ListView)
private:
    void Fields(FieldArchive& archive) override;

    Vector2 CalculateContentSize(int count) override;
    Range CalculateCurrentActiveCellRange() override { return FindVisibleCells(*scrollRect, GetCellCount()); }
    void LayoutCell(RectTransform& cell, int index) override { PlaceCell(cell, index); }
    Vector2 GetCellPositionAtIndex(int index) override { return GetCellOffset(index); }
};

/// Equal pages, each of which can stand in the middle of the view; they shrink away from it and snap to it.
///
/// As with LinearView, a vertical page view counts its pages from the bottom, and its jumps address the top.
class PageView final : public ListView, public PageLayout {
    VELLUM_CLASS(PageView, ListView)
public:
    PageView();

    /// The page nearest to the middle of the view. It need not exist.
    int GetActiveCellsMiddleIndex();

private:
    void Fields(FieldArchive& archive) override;

    Vector2 CalculateContentSize(int count) override { return MeasureContent(*scrollRect, count); }
    Range CalculateCurrentActiveCellRange() override { return FindVisiblePages(*scrollRect); }
    void LayoutCell(RectTransform& cell, int index) override { PlacePage(*scrollRect, cell, index); }
    Vector2 GetCellPositionAtIndex(int index) override { return GetPageOffset(index); }
    void UpdateCell(RectTransform& cell, int /*index*/) override { ScalePage(*scrollRect, cell); }
    void UpdateSnapping() override { PullToPage(*scrollRect); }
};

}  // namespace Lightfoot::Korbelt
