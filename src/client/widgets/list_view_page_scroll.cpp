#include "client/widgets/list_view_page_scroll.h"

#include "base/scope_exit.h"
#include "client/korbelt/list_view.h"
#include "client/shell/timing/srp_time.h"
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
    for (int page = 0; page < CountOf(pageToggles); ++page) {
        if (pageToggles[page]) {
            pageToggles[page]->onValueChanged.Add(GetToggleListener(page));
        }
    }
}

void ListViewPageScroll2::OnDestroy() {
    for (int page = 0; page < CountOf(pageToggles); ++page) {
        if (pageToggles[page]) {
            pageToggles[page]->onValueChanged.Remove(GetToggleListener(page).GetId());
        }
    }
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
    const float progress =
        scrollRect->horizontal ? scrollRect->GetNormalizedPosition(0) : 1.0f - scrollRect->GetNormalizedPosition(1);
    return PageSwipe::FindPage(progress, swipe.pageCount);
}

float ListViewPageScroll2::GetAlongAxis(const PointerEventData& pointer) const {
    return scrollRect && !scrollRect->horizontal ? pointer.position.y : pointer.position.x;
}

void ListViewPageScroll2::Jump(int page, JumpOptions options) {
    if (!listView || page < 0 || page >= swipe.pageCount) {
        return;
    }
    currentPage = page;
    listView->JumpToIndex(WrappingMultiply(page, pageCellNumber), 0.0f, options.isImmediate ? kImmediate : kGlideSpeed);
    if (options.showsToggle) {
        ShowOnToggle(page);
    }
    JumpToPageEvent.Invoke();
}

void ListViewPageScroll2::ShowOnToggle(int page) {
    const Handle<Toggle> toggle = IsIndexOf(page, pageToggles) ? pageToggles[page] : nullptr;
    if (!toggle) {
        return;
    }
    // Showing the page on its toggle must not start another jump.
    toggle->onValueChanged.Remove(GetToggleListener(page).GetId());
    const ScopeExit listenAgain([&] { toggle->onValueChanged.Add(GetToggleListener(page)); });
    toggle->SetIsOn(true);
}

Delegate<void(bool)> ListViewPageScroll2::GetToggleListener(int page) {
    const auto choose = [self = Handle<ListViewPageScroll2>(this), page](bool isOn) {
        if (isOn && self) {
            self->JumpToPage(page);
        }
    };
    return {DelegateId{this, static_cast<uint64_t>(page)}, choose};
}

}  // namespace Lightfoot
