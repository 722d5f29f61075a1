/*
 * Answers a recycling scroller's questions about the number, size and content of its cells, from
 * callbacks or from a prefab, and moves such a scroller page by page. The simple delegate
 * registers itself in Awake, and each cell it hands out carries a closure that can fill it again
 * for the same data. The page scroll turns a finished drag into a page and a jump, and the jump's
 * completion updates the toggles and raises the event.
 */
#include "client/widgets/list_view_cells.h"

#include "client/shell/timing/srp_time.h"
#include "client/widgets/page_toggle_row.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/toggle.h"

namespace Lightfoot {
namespace {

/// The size of a cell without a size of its own.
constexpr float kFallbackCellSize = 10.0f;

}  // namespace

void ListViewCell::RefreshCellView() {
    // Called through a copy, so that a callback that assigns refreshCell anew does not destroy the
    // function while it runs.
    if (const RefreshCell refresh = refreshCell) {
        refresh();
    }
}

int ListViewDelegate::GetNumberOfCells(RecyclingScroller& /*scroller*/) {
    // Called without a check, as are the two callbacks below, so all three must be set before the
    // scroller asks.
    return numberOfCellsDel();
}

float ListViewDelegate::GetCellViewSize(RecyclingScroller& /*scroller*/, int dataIndex) {
    return static_cast<float>(cellViewSizeDel(dataIndex));
}

RecyclingScrollerCellView* ListViewDelegate::GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) {
    return cellViewDel(&scroller, dataIndex, cellIndex);
}

void ListViewSimpleDelegate::Fields(FieldArchive& archive) {
    archive.Value("cellPrefab", cellPrefab);
}

void ListViewSimpleDelegate::Awake() {
    scroller = GetGameObject()->GetComponent<RecyclingScroller>();
    if (scroller) {
        scroller->SetDelegate(this);
    }
    cellPrefabRect = cellPrefab ? cellPrefab->GetGameObject()->GetRectTransform() : nullptr;
}

void ListViewSimpleDelegate::OnDestroy() {
    // The scroller holds it by address.
    if (scroller) {
        scroller->SetDelegate(nullptr);
    }
}

int ListViewSimpleDelegate::GetNumberOfCells(RecyclingScroller& /*scroller*/) {
    const NumberOfCellsDelegate count = NumberOfCellsDel;
    return count ? count() : 0;
}

float ListViewSimpleDelegate::GetCellViewSize(RecyclingScroller& owner, int dataIndex) {
    if (const CellSizeDelegate measure = CellSizeDel) {
        // The callback may decline an index by returning nothing; the prefab's size along the
        // scroll axis then applies, and without a prefab the fallback.
        if (const std::optional<int> size = measure(dataIndex)) {
            return static_cast<float>(*size);
        }
    }
    if (!cellPrefabRect) {
        return kFallbackCellSize;
    }
    return cellPrefabRect->GetSize()[owner.GetAxis()];
}

RecyclingScrollerCellView* ListViewSimpleDelegate::GetCellView(RecyclingScroller& owner, int dataIndex, int cellIndex) {
    auto* cell = dynamic_cast<ListViewCell*>(owner.GetCellView(cellPrefab));
    if (!cell) {
        return nullptr;
    }
    // A later refresh of the active cells fills the cell again for the same data.
    cell->refreshCell = [self = Handle<ListViewSimpleDelegate>(this), view = Handle<ListViewCell>(cell), dataIndex,
                         cellIndex] {
        // The closure stays in the cell and may outlive the list, so both handles are tested. The
        // fill callback is read at the time of the call, so one set later is used too.
        if (self && view) {
            if (const CellRefreshDelegate fill = self->CellRefreshDel) {
                fill(view.Get(), dataIndex, cellIndex);
            }
        }
    };
    cell->RefreshCellView();
    return cell;
}

Handle<ListViewCell> ListViewSimpleDelegate::CreateCell() const {
    return cellPrefab ? Object::Instantiate(cellPrefab) : nullptr;
}

ListViewPageScroll::ListViewPageScroll() {
    swipe.touchDelta = 75.0f;
    swipe.touchSpeed = 150.0f;
}

void ListViewPageScroll::Fields(FieldArchive& archive) {
    archive.Value("pageToggles", pageToggles);
    archive.Value("pageCellNumber", pageCellNumber);
    archive.Value("touchDelta", swipe.touchDelta);
    archive.Value("touchSpeed", swipe.touchSpeed);
    archive.Value("duration", duration);
}

void ListViewPageScroll::SetPageCellNumBer(int num) {
    if (num > 0) {
        pageCellNumber = num;
    }
}

void ListViewPageScroll::Awake() {
    scroller = GetGameObject()->GetComponent<RecyclingScroller>();
    // The toggles decide how many pages there are; with none, Jump turns every page away.
    swipe.pageCount = CountOf(pageToggles);
    PageToggleRow<ListViewPageScroll>::Listen(*this);
}

void ListViewPageScroll::OnDestroy() {
    PageToggleRow<ListViewPageScroll>::StopListening(*this);
}

void ListViewPageScroll::OnBeginDrag(PointerEventData& pointer) {
    if (scroller) {
        swipe.Begin(pointer.position[scroller->GetAxis()], SRPTime::GetFrameTime(), GetCurrentPage());
    }
}

void ListViewPageScroll::OnEndDrag(PointerEventData& pointer) {
    if (scroller) {
        JumpToPage(swipe.End(pointer.position[scroller->GetAxis()], SRPTime::GetFrameTime(), m_ChangeFuncCheck));
    }
}

int ListViewPageScroll::GetCurrentPage() const {
    const Handle<ScrollRect>& scrollRect = scroller->GetScrollRect();
    if (!scrollRect) {
        return 0;
    }
    // The vertical position is turned round so that pages count from the start of the list: 0.75
    // becomes 0.25. Callers must have checked the scroller.
    const float position = scrollRect->GetNormalizedPosition(scroller->GetAxis());
    return PageSwipe::FindPage(scroller->GetAxis() == 0 ? position : 1.0f - position, swipe.pageCount);
}

void ListViewPageScroll::Jump(int page, bool isTweened) {
    if (!scroller || page < 0 || page >= swipe.pageCount) {
        return;
    }
    // Set before the movement begins, while the toggles and the event wait for the arrival.
    currentPage = page;
    ScrollerLogic::Jump jump;
    // Page 2 with 4 cells to a page starts at data index 8.
    jump.dataIndex = WrappingMultiply(page, pageCellNumber);
    jump.useSpacing = false;
    jump.jumpComplete = [self = Handle<ListViewPageScroll>(this), page] {
        if (self) {
            self->OnArrived(page);
        }
    };
    if (isTweened) {
        jump.tweenType = ScrollerTweenType::linear;
        jump.tweenTime = duration;
        scroller->JumpToDataIndexForce(std::move(jump));
    } else {
        scroller->JumpToDataIndex(std::move(jump), false);
    }
}

void ListViewPageScroll::OnArrived(int page) {
    // The toggles change first, so listeners to the event already find the new page shown.
    PageToggleRow<ListViewPageScroll>::ShowPage(*this, page);
    JumpToPageEvent.Invoke();
}

}  // namespace Lightfoot
