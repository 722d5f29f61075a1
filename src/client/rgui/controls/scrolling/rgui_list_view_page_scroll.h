#pragma once

#include "base/event.h"
#include "client/rgui/core/components/rgui_com.h"
#include "engine/scrolling/page_swipe.h"

namespace Lightfoot {

class RGUIRecyclingScroller;
class RGUIToggle;

struct ListViewPageScrollItem {
    // A swipe turns the page when it is longer, in pixels, or faster, in pixels a second.
    float touchDelta = 100.0f;
    float touchSpeed = 500.0f;
    float duration = 0.2f;
    int pageCellNumber = 1;
    std::vector<int16_t> toggleLinkIds;
};

void Fields(RGUIArchive& archive, ListViewPageScrollItem& item);

/// Makes pages of the recycling scroller of its node. A swipe turns exactly one, and a row of toggles may show and
/// choose the present one.
class RGUIListViewPageScroll final : public RGUICom {
public:
    // Both ignore a page past the last.
    void JumpToPage(int page) { Jump(page, true); }
    void JumpToPageImmidate(int page) { Jump(page, false); }

    /// The target of the last jump.
    int GetNowPage() const { return currentPage; }
    void GetInspectorInfo(int& pageCellNumber) const { pageCellNumber = settings.pageCellNumber; }

    /// At first there are as many pages as toggles.
    void SetPageCount(int count) { pageCount = count; }

    void Release() override;
    void ReadInPool(int index) override { settings = GetItem<ListViewPageScrollItem>(index); }
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;

    EventKinds GetHandledEvents() const override { return {EventTriggerType::BeginDrag, EventTriggerType::EndDrag}; }
    void OnBeginDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData& pointer) override;

    /// Raised when a jump has arrived.
    Event<> JumpToPageEvent;
    ListViewPageScrollItem settings;

private:
    int FindShownPage() const;
    void Jump(int page, bool isTweened);
    void OnArrived(int page);
    Delegate<void(bool)> GetToggleListener(int page);

    std::vector<Ref<RGUIToggle>> pageToggles;

    /// Null unless the node also has a scroll rect.
    RGUIRecyclingScroller* scroller = nullptr;
    PageSwipe swipe;
    int pageCount = 0;
    int currentPage = 0;
};

}  // namespace Lightfoot
