#pragma once

#include <functional>
#include <optional>

#include "client/widgets/recycling_scroller.h"
#include "engine/scrolling/page_swipe.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {
class Toggle;
}  // namespace Vellum

namespace Lightfoot {

/// The cell of a recycling scroller that a script fills.
class ListViewCell final : public RecyclingScrollerCellView {
    VELLUM_CLASS(ListViewCell, RecyclingScrollerCellView)
public:
    using RefreshCell = std::function<void()>;

    void RefreshCellView() override;

    RefreshCell refreshCell;
};

/// A plain data source of three delegates. Nothing in the client makes one; scripts that have one ask it.
class ListViewDelegate final : public IRecyclingScrollerDelegate {
public:
    using NumberOfCellsDelegate = Delegate<int()>;
    using CellViewSizeDelegate = Delegate<int(int dataIndex)>;
    using CellViewDelegate = Delegate<RecyclingScrollerCellView*(RecyclingScroller*, int dataIndex, int cellIndex)>;

    int GetNumberOfCells(RecyclingScroller& scroller) override;
    float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) override;
    RecyclingScrollerCellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

    NumberOfCellsDelegate numberOfCellsDel;
    CellViewSizeDelegate cellViewSizeDel;
    CellViewDelegate cellViewDel;
};

/// Feeds the recycling scroller of its object from one cell template and the functions of a script. A function that
/// fails is logged by the script host; the size then falls back to the template's, and a cell stays as it was.
class ListViewSimpleDelegate final : public Behaviour, public IRecyclingScrollerDelegate {
    VELLUM_CLASS(ListViewSimpleDelegate, Behaviour)
public:
    using NumberOfCellsDelegate = Delegate<int()>;
    /// Nothing when the script fails.
    using CellSizeDelegate = Delegate<std::optional<int>(int dataIndex)>;
    using CellRefreshDelegate = Delegate<void(ListViewCell* cell, int dataIndex, int cellIndex)>;

    /// 0 without a count.
    int GetNumberOfCells(RecyclingScroller& scroller) override;
    float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) override;
    RecyclingScrollerCellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

    /// A new instance of the template.
    Handle<ListViewCell> CreateCell() const;

    Handle<ListViewCell> cellPrefab;
    NumberOfCellsDelegate NumberOfCellsDel;
    CellSizeDelegate CellSizeDel;
    CellRefreshDelegate CellRefreshDel;

private:
    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    Handle<RecyclingScroller> scroller;
    Handle<RectTransform> cellPrefabRect;
};

/// Turns the recycling scroller of its object into pages of a fixed number of cells: a drag settles on a page,
/// turning at most one, and a row of toggles shows the page and chooses it.
class ListViewPageScroll final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(ListViewPageScroll, Behaviour)
public:
    ListViewPageScroll();

    /// A page outside the count is none. The jump tweens for `duration`, then shows the page on its toggle.
    void JumpToPage(int page) { Jump(page, true); }
    void JumpToPageImmidate(int page) { Jump(page, false); }
    int GetNowPage() const { return currentPage; }
    void SetPageCellNumBer(int num);
    void SetPageCount(int count) { swipe.pageCount = count; }

    /// May refuse a turn, given the drag's distance.
    void SetChangeAction(std::function<bool(float dragDelta)> check) { m_ChangeFuncCheck = std::move(check); }

    EventKinds GetHandledEvents() const override { return {EventTriggerType::BeginDrag, EventTriggerType::EndDrag}; }
    void OnBeginDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData& pointer) override;

    /// Raised when a jump has arrived.
    Event<> JumpToPageEvent;

    std::vector<Handle<Toggle>> pageToggles;
    int pageCellNumber = 5;
    float duration = 0.2f;

private:
    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    int GetCurrentPage() const;
    void Jump(int page, bool isTweened);
    void OnArrived(int page);

    std::function<bool(float)> m_ChangeFuncCheck;
    Handle<RecyclingScroller> scroller;
    PageSwipe swipe;
    int currentPage = 0;
};

}  // namespace Lightfoot
