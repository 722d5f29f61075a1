/*
 * Makes pages of the recycling scroller beside it. The start and end of a drag go to a PageSwipe,
 * which picks the page, while toggles and scripts choose one directly; Jump turns the page into a
 * data index for the scroller. On arrival, OnArrived shows the page on its toggle and raises
 * JumpToPageEvent.
 */
#include "client/rgui/controls/scrolling/rgui_list_view_page_scroll.h"

#include "base/scope_exit.h"
#include "client/rgui/controls/scrolling/rgui_recycling_scroller.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, ListViewPageScrollItem& item) {
    archive.Value("touchDelta", item.touchDelta);
    archive.Value("touchSpeed", item.touchSpeed);
    archive.Value("duration", item.duration);
    archive.Value("pageCellNumber", item.pageCellNumber, kAsByte);
    archive.Links("toggles", item.toggleLinkIds, kAsByte);
}

// Listeners come off before the toggles are forgotten, as a toggle can outlive this component.
// With no scroller left, later drags and jumps do nothing.
void RGUIListViewPageScroll::Release() {
    for (int page = 0; page < CountOf(pageToggles); ++page) {
        if (pageToggles[page]) {
            pageToggles[page]->valueChangedEvent.Remove(GetToggleListener(page));
        }
    }
    pageToggles.clear();
    scroller = nullptr;
    pageCount = 0;
    currentPage = 0;
    JumpToPageEvent.Clear();
}

void RGUIListViewPageScroll::OnLinkInNodeTree() {
    for (const int16_t linkId : settings.toggleLinkIds) {
        // A link without a toggle keeps its empty place, so that indices stay equal to pages.
        pageToggles.emplace_back(node->GetLinkCom<RGUIToggle>(linkId, ComType::Toggle));
    }
}

void RGUIListViewPageScroll::OnAwakeInNodeTree() {
    // The scroller is taken only with a scroll rect beside it, so FindShownPage can rely on both.
    if (RGUIScrollRect::FindBeside(*this)) {
        scroller = ComAs<RGUIRecyclingScroller>(GetCom(ComType::RecyclingScroller));
    }
    pageCount = CountOf(pageToggles);
    for (int page = 0; page < pageCount; ++page) {
        if (pageToggles[page]) {
            pageToggles[page]->valueChangedEvent.Add(GetToggleListener(page));
        }
    }
}

void RGUIListViewPageScroll::OnBeginDrag(PointerEventData& pointer) {
    if (scroller) {
        swipe.Begin(pointer.position[scroller->GetAxis()], SRPTime::GetFrameTime(), FindShownPage());
    }
}

void RGUIListViewPageScroll::OnEndDrag(PointerEventData& pointer) {
    if (!scroller || pageCount < 1) {
        return;
    }
    swipe.touchDelta = settings.touchDelta;
    swipe.touchSpeed = settings.touchSpeed;
    swipe.pageCount = pageCount;
    JumpToPage(swipe.End(pointer.position[scroller->GetAxis()], SRPTime::GetFrameTime()));
}

int RGUIListViewPageScroll::FindShownPage() const {
    const float position = RGUIScrollRect::FindBeside(*this)->GetNormalizedPosition(scroller->GetAxis());
    // A vertical position is 1 at the top, where page 0 lies, so it is turned round.
    return PageSwipe::FindPage(scroller->GetAxis() == 0 ? position : 1.0f - position, pageCount);
}

void RGUIListViewPageScroll::Jump(int page, bool isTweened) {
    if (!scroller || pageCount == 0 || page >= pageCount) {
        return;
    }
    currentPage = page;
    ScrollerLogic::Jump jump;
    // With 4 cells to a page, page 2 starts at data index 8.
    jump.dataIndex = WrappingMultiply(page, settings.pageCellNumber);
    jump.jumpComplete = [this, page] { OnArrived(page); };
    if (isTweened) {
        jump.tweenType = ScrollerTweenType::linear;
        jump.tweenTime = settings.duration;
        scroller->JumpToDataIndexForce(std::move(jump));
    } else {
        scroller->JumpToDataIndex(std::move(jump), false);
    }
}

void RGUIListViewPageScroll::OnArrived(int page) {
    // After SetPageCount there may be more pages than toggles; a page without one only raises the
    // event.
    if (RGUIToggle* toggle = IsIndexOf(page, pageToggles) ? pageToggles[page].Get() : nullptr) {
        // Showing the page on its toggle must not start another jump.
        toggle->valueChangedEvent.Remove(GetToggleListener(page));
        // Runs at the end of this block, so the listener is back before JumpToPageEvent is raised.
        const ScopeExit listenAgain([&] { toggle->valueChangedEvent.Add(GetToggleListener(page)); });
        toggle->SetIsOn(true);
    }
    JumpToPageEvent.Invoke();
}

Delegate<void(bool)> RGUIListViewPageScroll::GetToggleListener(int page) {
    const auto choose = [self = Ref(this), page](bool isOn) {
        if (isOn && self) {
            self->JumpToPage(page);
        }
    };
    // Each call builds a new delegate, so Remove has to find the earlier one by this id of
    // component and page.
    return {DelegateId{this, static_cast<uint64_t>(page)}, choose};
}

}  // namespace Lightfoot
