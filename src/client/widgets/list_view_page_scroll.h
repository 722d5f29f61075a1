#pragma once

#include <vector>

#include "base/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scrolling/page_swipe.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {
class ScrollRect;
class Toggle;
}  // namespace Vellum

namespace Lightfoot {

namespace Korbelt {
class ListView;
}  // namespace Korbelt

/// Turns the list view of its object into pages of a fixed number of cells: a drag settles on a page, turning at most
/// one, and a row of toggles shows the page and chooses it.
class ListViewPageScroll2 final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(ListViewPageScroll2, Behaviour)
public:
    ListViewPageScroll2();

    /// A page outside the count is none. The list glides there at one normalized unit a second.
    void JumpToPage(int page);
    void JumpToPageImmidate(int page) { Jump(page, {.isImmediate = true, .showsToggle = true}); }
    void JumpToPageImmidateWithoutToggle(int page) { Jump(page, {.isImmediate = true, .showsToggle = false}); }

    /// The target of the last jump.
    int GetNowPage() const { return currentPage; }

    /// Other numbers than positive ones are ignored.
    void SetPageCellNumBer(int num);

    /// At first there are as many pages as toggles. A page without a toggle only jumps.
    void SetPageCount(int count) { swipe.pageCount = count; }

    EventKinds GetHandledEvents() const override { return {EventTriggerType::BeginDrag, EventTriggerType::EndDrag}; }
    void OnBeginDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData& pointer) override;

    /// Raised as a jump starts.
    Event<> JumpToPageEvent;

    std::vector<Handle<Toggle>> pageToggles;
    int pageCellNumber = 5;
    bool withoutToggle = false;

private:
    struct JumpOptions {
        bool isImmediate = false;
        bool showsToggle = true;
    };

    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    int GetCurrentPage() const;
    float GetAlongAxis(const PointerEventData& pointer) const;
    void Jump(int page, JumpOptions options);

    Handle<ScrollRect> scrollRect;
    Handle<Korbelt::ListView> listView;
    PageSwipe swipe;
    int currentPage = 0;
};

}  // namespace Lightfoot
