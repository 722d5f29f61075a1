/*
 * Turns drags and calls for a page into jumps of the list view on the same object. A drag hands
 * its start and end to the swipe, and the page that comes out takes the same path as a call: Jump
 * checks it, moves the list, shows the toggle if wanted and raises the event. Awake has to run
 * first, as it finds the list view and counts the pages; until then Jump returns at once.
 */
#include "client/widgets/list_view_page_scroll.h"

#include "client/korbelt/list_view.h"
#include "client/shell/timing/srp_time.h"
#include "client/widgets/page_toggle_row.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/toggle.h"

namespace Lightfoot {
namespace {

/// Normalized units a second.
constexpr float kGlideSpeed = 1.0f;
constexpr float kImmediate = -1.0f;

}  // namespace

ListViewPageScroll2::ListViewPageScroll2() {
    swipe.touchDelta = 75.0f;
    swipe.touchSpeed = 150.0f;
}

void ListViewPageScroll2::Fields(FieldArchive& archive) {
    archive.Value("pageToggles", pageToggles);
    archive.Value("pageCellNumber", pageCellNumber);
    archive.Value("touchDelta", swipe.touchDelta);
    archive.Value("touchSpeed", swipe.touchSpeed);
    archive.Value("withoutToggle", withoutToggle);
}

void ListViewPageScroll2::JumpToPage(int page) {
    Jump(page, {.isImmediate = false, .showsToggle = !withoutToggle});
}

void ListViewPageScroll2::SetPageCellNumBer(int num) {
    if (num > 0) {
        pageCellNumber = num;
    }
}

void ListViewPageScroll2::Awake() {
    scrollRect = GetGameObject()->GetComponent<ScrollRect>();
    listView = GetGameObject()->GetComponent<Korbelt::ListView>();
    swipe.pageCount = CountOf(pageToggles);
    PageToggleRow<ListViewPageScroll2>::Listen(*this);
}

void ListViewPageScroll2::OnDestroy() {
    PageToggleRow<ListViewPageScroll2>::StopListening(*this);
}

void ListViewPageScroll2::OnBeginDrag(PointerEventData& pointer) {
    swipe.Begin(GetAlongAxis(pointer), SRPTime::GetFrameTime(), GetCurrentPage());
}

void ListViewPageScroll2::OnEndDrag(PointerEventData& pointer) {
    JumpToPage(swipe.End(GetAlongAxis(pointer), SRPTime::GetFrameTime()));
}

int ListViewPageScroll2::GetCurrentPage() const {
    if (!scrollRect) {
        return 0;
    }
    // A vertical position is turned round, so that progress grows from the top down: a position of
    // 0.75 gives a progress of 0.25.
    const float progress =
        scrollRect->horizontal ? scrollRect->GetNormalizedPosition(0) : 1.0f - scrollRect->GetNormalizedPosition(1);
    return PageSwipe::FindPage(progress, swipe.pageCount);
}

float ListViewPageScroll2::GetAlongAxis(const PointerEventData& pointer) const {
    // The horizontal axis wins when the scroll rect allows both, and also serves without a scroll
    // rect.
    return scrollRect && !scrollRect->horizontal ? pointer.position.y : pointer.position.x;
}

void ListViewPageScroll2::Jump(int page, JumpOptions options) {
    if (!listView || page < 0 || page >= swipe.pageCount) {
        return;
    }
    // Set before the event is raised, so that a listener that asks GetNowPage gets the new page.
    currentPage = page;
    // The list counts cells, not pages: with 5 cells to a page, page 2 starts at index 10.
    listView->JumpToIndex(WrappingMultiply(page, pageCellNumber), 0.0f, options.isImmediate ? kImmediate : kGlideSpeed);
    if (options.showsToggle) {
        PageToggleRow<ListViewPageScroll2>::ShowPage(*this, page);
    }
    JumpToPageEvent.Invoke();
}

}  // namespace Lightfoot
