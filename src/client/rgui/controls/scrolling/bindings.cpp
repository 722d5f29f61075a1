/*
 * Makes the scroll rect, the recycling, paged and looping lists and the accordion header known to
 * scripts. BindRGUIScrolling is the entry point and runs a helper for each family. Many members
 * are bound straight to member pointers of a control or of its logic base; small functions and
 * lambdas stand between where a call needs a check, a conversion or a fixed argument. A class
 * names its base when it is registered, so RGUICom and RGUIToggle have to be in the registry
 * first, and RGUIListView precedes RGUIPageView.
 */
#include "client/rgui/controls/scrolling/bindings.h"

#include "client/rgui/controls/scrolling/rgui_accordion.h"
#include "client/rgui/controls/scrolling/rgui_list_view_page_scroll.h"
#include "client/rgui/controls/scrolling/rgui_list_view_simple_delegate.h"
#include "client/rgui/controls/scrolling/rgui_loop_scroll_view.h"
#include "client/rgui/controls/scrolling/rgui_page_view.h"
#include "client/rgui/controls/scrolling/rgui_page_view_simple_delegate.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "script/engine/scroller_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

using Completion = std::function<void()>;
using Scroller = RGUIRecyclingScroller;

// With these, scripts hand on the drags that their own triggers have caught.
void BeginDrag(RGUICom& com, PointerEventData pointer) {
    // Written against RGUICom, so the same function serves the scroll rect, the page scroll, the
    // list view and the loop view. The pointer is a copy, so what a handler sets on the event's
    // own fields does not come back to the script.
    com.OnBeginDrag(pointer);
}

void Drag(RGUICom& com, PointerEventData pointer) {
    com.OnDrag(pointer);
}

// Has to follow BeginDrag for the same drag: the page scroll, for one, measures its swipe from
// what the start recorded.
void EndDrag(RGUICom& com, PointerEventData pointer) {
    com.OnEndDrag(pointer);
}

// Builds the function behind DoHorizontalPosition and DoVerticalPosition, with axis 0 for sideways
// and 1 for up and down. The axis is captured by value, as the parameter is gone by the time a
// script calls the result. With its return type deduced, this must be defined above its first use.
auto PositionTween(int axis) {
    return [axis](RGUIScrollRect& scrollRect, float from, float to, float duration, Completion complete) {
        return scrollRect.DoPosition(axis, from, to, duration, std::move(complete));
    };
}

// Fields come from ScrollSettings, accessors from ScrollRectLogic and the event from
// RGUIScrollRect, yet scripts see one class. The Completion() after each tween is the default for
// its last argument, an empty function, so a script may leave the callback out.
void BindScrollRect(ScriptRegistry& registry) {
    using Logic = ScrollRectLogic;
    registry.Class<RGUIScrollRect, RGUICom>("RGUIScrollRect")
        .Describe(
            "A view onto a larger content, which is dragged, glides, and springs back or stops at its edges; all "
            "scrolling controls build on the one of their node.")
        .Field("horizontal", &ScrollSettings::horizontal)
        .Describe("whether the content scrolls sideways.")
        .Field("vertical", &ScrollSettings::vertical)
        .Describe("whether the content scrolls up and down.")
        .Property("content", &Logic::GetContent)
        .Describe("the node that scrolls, or nil.")
        .Event("onValueChanged", &RGUIScrollRect::valueChangedEvent)
        .Describe("raised with the normalised position once a frame while anything moves.")
        .Property("horizontalNormalizedPosition", &Logic::GetHorizontalNormalizedPosition,
                  &Logic::SetHorizontalNormalizedPosition)
        .Describe("the sideways position, 0 at the left end and 1 at the right.")
        .Property("verticalNormalizedPosition", &Logic::GetVerticalNormalizedPosition,
                  &Logic::SetVerticalNormalizedPosition)
        .Describe("the up and down position, 0 at the bottom and 1 at the top.")
        .Method("DoHorizontalPosition", PositionTween(0), Completion())
        .Describe(
            "a tween of the sideways position from one value to another over a duration in seconds, then a function if "
            "given.")
        .Method("DoVerticalPosition", PositionTween(1), Completion())
        .Describe(
            "a tween of the up and down position from one value to another over a duration in seconds, then a function "
            "if given.")
        .Method("OnBeginDrag", BeginDrag)
        .Describe("hands on the start of a drag that a script's own trigger caught.")
        .Method("OnDrag", Drag)
        .Describe("hands on a move of a drag that a script's own trigger caught.")
        .Method("OnEndDrag", EndDrag)
        .Describe("hands on the end of a drag that a script's own trigger caught.");
}

// Setter behind the scroller's padding property. The shared pointer is moved into the scroller,
// which then keeps the same RectOffset and not a copy of it.
void SetPadding(Scroller& scroller, std::shared_ptr<RectOffset> padding) {
    // Checked before the assignment, so a nil leaves the previous padding in place.
    Require(padding != nullptr, "The padding must not be nil");
    scroller.padding = std::move(padding);
}

void BindScroller(ScriptRegistry& registry) {
    registry.Enum<ScrollerTweenType>("RGUIRecyclingScroller.TweenType")
        .Describe("How a jump of a recycling scroller moves: immediate, linear, spring, or one of the named eases.");
    // The whole chain is the argument of BindScrollerMembers: the class gets its two properties
    // here and is then passed on. Padding is written through SetPadding to keep nil out.
    BindScrollerMembers(registry.Class<Scroller, RGUICom>("RGUIRecyclingScroller")
                            .Describe("Shows a long or endless list in the scroll rect of its node, with views only "
                                      "for the cells in sight; views that leave wait, hidden, for reuse.")
                            .Property("isActiveAndEnabled", &RGUICom::IsActiveAndEnabled)
                            .Describe("whether the scroller and its node are active and enabled.")
                            .Property(
                                "padding", [](Scroller& scroller) { return scroller.padding; }, SetPadding)
                            .Describe("the room around the cells, in canvas units; nil raises an error."));
}

/// A script's fill callback, which also tells whether it ran to its end.
struct CheckedFill : ScriptFunction {
    // Calls the script with the cell, its data index and its cell index, in the order that
    // callbacks rely on. The result lets the feeder tell a finished fill from a failed one.
    bool operator()(RGUIListViewCell* cell, int dataIndex, int cellIndex) const {
        const auto push = [&](ScriptStack& stack) {
            stack.Push(cell);
            stack.Push(dataIndex);
            stack.Push(cellIndex);
        };
        bool hasReturned = false;
        // The last argument runs once the script function has returned. It reads nothing from the
        // stack: being reached is the whole message. Both lambdas refer to locals, so Invoke must
        // not keep them.
        Invoke(push, 0, [&](ScriptStack&) { hasReturned = true; });
        return hasReturned;
    }
};

// Setter behind CellRefreshDel. Wraps the script function in CheckedFill, so that the feeder
// learns whether a fill ran to its end.
void SetCellRefreshDel(RGUIListViewSimpleDelegate& feeder, const ScriptFunction& fill) {
    feeder.cellRefreshDel = nullptr;
    // An empty function is not wrapped: a CheckedFill is callable whatever it holds, so the feeder
    // would take nil for a callback that is set. Assigning nil therefore ends with cellRefreshDel
    // as nullptr.
    if (fill) {
        feeder.cellRefreshDel = CheckedFill{fill};
    }
}

void BindScrollerHelpers(ScriptRegistry& registry) {
    using Feeder = RGUIListViewSimpleDelegate;
    using Pager = RGUIListViewPageScroll;
    // Adds no members to those of RGUICom, but gives scripts a type for the cells that CheckedFill
    // passes them.
    registry.Class<RGUIListViewCell, RGUICom>("RGUIListViewCell")
        .Describe("The cell of a recycling scroller that a script fills.");
    // CellPrefab reads through CellTemplate::Get, so it gives an empty handle once the template's
    // node is destroyed, and writes through CellTemplate::Set, which looks up the node of the new
    // object.
    registry.Class<Feeder, RGUICom>("RGUIListViewSimpleDelegate")
        .Describe(
            "Feeds the recycling scroller of its node from one cell template and the callbacks of a script; a callback "
            "that fails is logged.")
        .Field("NumberOfCellsDel", &Feeder::numberOfCellsDel)
        .Describe("the function that gives the number of cells.")
        .Field("CellSizeDel", &Feeder::cellSizeDel)
        .Describe("the function that gives a data index's cell size along the list, or nil for the template's.")
        .Property(
            "CellRefreshDel", [](Feeder& feeder) { return feeder.cellRefreshDel; }, SetCellRefreshDel)
        .Describe("the function called with a cell, its data index and its cell index to fill it.")
        .Property(
            "CellPrefab", [](Feeder& feeder) { return feeder.cellTemplate.Get(); },
            [](Feeder& feeder, const Handle<GameObject>& prefab) { feeder.cellTemplate.Set(prefab); })
        .Describe("the cell template.")
        .Method("GetCellViewSize", &Feeder::GetCellViewSize)
        .Describe("the size along the list of a data index's cell, from CellSizeDel or else the template's.");
    // Scripts reach members by these strings, so their spelling is part of the interface. A page
    // count set before the pager awakes is lost, because OnAwakeInNodeTree takes it from the
    // toggles. Release also clears JumpToPageEvent, so listeners have to be added again
    // afterwards.
    registry.Class<Pager, RGUICom>("RGUIListViewPageScroll")
        .Describe(
            "Makes pages of the recycling scroller of its node: a swipe turns exactly one, and a row of toggles may "
            "show and choose the present one.")
        .Method("GetNowPage", &Pager::GetNowPage)
        .Describe("the target of the last jump, from 0.")
        .Method("JumpToPage", &Pager::JumpToPage)
        .Describe("tweens to a page and then shows it on its toggle; a page past the last is ignored.")
        .Method("JumpToPageImmidate", &Pager::JumpToPageImmidate)
        .Describe("shows a page at once, without a tween; a page past the last is ignored.")
        .Event("JumpToPageEvent", &Pager::JumpToPageEvent)
        .Describe("raised when a jump has arrived.")
        .Method("SetPageCount", &Pager::SetPageCount)
        .Describe("sets the number of pages; at first there are as many as toggles.")
        .Method("OnBeginDrag", BeginDrag)
        .Describe("hands on the start of a drag that a script's own trigger caught.")
        .Method("OnEndDrag", EndDrag)
        .Describe("hands on the end of a drag that a script's own trigger caught; the list settles on a page.")
        .Method("Release", &Pager::Release)
        .Describe("lets go of the pages before the node is released.");
}

void BindPageView(ScriptRegistry& registry) {
    using Feeder = RGUIPageViewSimpleDelegate;
    // Registered first, as the base of the page view. The values after JumpToIndex are defaults
    // for offset and speed: a script that passes only an index gets offset 0 and speed -1, which
    // counts as no speed and makes the jump immediate.
    registry.Class<RGUIListView, RGUICom>("RGUIListView")
        .Describe("The base of the lists that keep objects only for the cells in view of their node's scroll rect.")
        .Method("Reload", &RGUIListView::Reload, Completion())
        .Describe(
            "refreshes everything at the next update and then calls the function if given; a later function replaces "
            "it.")
        .Method("JumpToIndex", &RGUIListView::JumpToIndex, 0.0f, -1.0f)
        .Describe(
            "jumps to an index at an offset, at a speed in normalised units a second along x, or at once without one; "
            "a negative index is none.")
        .Property("IsJumping", &RGUIListView::IsJumping)
        .Describe("whether a jump is under way.")
        .Field("GetCellSizeDel", &ListViewLogic::GetCellSizeDel)
        .Describe("the function that gives an index's cell size, for lists whose cells differ in size.")
        .Method("OnBeginDrag", BeginDrag)
        .Describe("hands on the start of a drag that a script's own trigger caught.")
        .Method("OnEndDrag", EndDrag)
        .Describe("hands on the end of a drag that a script's own trigger caught.")
        .Method("OnUpdate", &RGUIListView::OnUpdate)
        .Describe("one step of the list, as at each frame.")
        .Method("Release", &RGUIListView::Release)
        .Describe("forgets the cells, without handing them back, and the functions and pending work.");
    registry.Enum<PageLayout::PageDirectionEnum>("RGUIPageView.PageDirectionEnum")
        .Describe("Which way pages run: Horizontal from the left or Vertical from the bottom.");
    // Reload, JumpToIndex and the other list members come through the registered base. The layout
    // values are bound as plain members of PageLayout, with no setter of the page view run when a
    // script changes one.
    registry.Class<RGUIPageView, RGUIListView>("RGUIPageView")
        .Describe("A list of equal pages that shrink away from the middle of the view, and snap to it.")
        .Property("ActiveCellsMiddleIndex", &RGUIPageView::GetActiveCellsMiddleIndex)
        .Describe("the page nearest to the middle of the view, which need not exist; 0 without content.")
        .Field("pageDirection", &PageLayout::pageDirection)
        .Describe("which way the pages run.")
        .Field("pageSize", &PageLayout::pageSize)
        .Describe("the size of a page, in canvas units.")
        .Field("spacing", &PageLayout::spacing)
        .Describe("the gap between pages, in canvas units.")
        .Field("pageScale", &PageLayout::pageScale)
        .Describe("the smallest scale of a page.")
        .Field("scaleRange", &PageLayout::scaleRange)
        .Describe("the distance from the middle at which a page would be half its size; 0 for no scaling.")
        .Field("snapSpeed", &PageLayout::snapSpeed)
        .Describe("the pull towards the nearest page.");
    // Here the fill callback gets the index first and the page second, whereas the recycling
    // scroller's gets its cell first; it is also bound as a plain field, without CheckedFill.
    registry.Class<Feeder, RGUICom>("RGUIPageViewSimpleDelegate")
        .Describe(
            "Feeds the page view of its node: each page that comes into view is a new instance of one template, which "
            "a script fills; a callback that fails is logged and the page used all the same.")
        .Field("NumberOfCellsDel", &Feeder::NumberOfCellsDel)
        .Describe("the function that gives the number of pages.")
        .Field("CellRefreshDel", &Feeder::CellRefreshDel)
        .Describe("the function called with an index and a new page to fill it.")
        .Field("CellRecycleDel", &Feeder::CellRecycleDel)
        .Describe(
            "the function called with an index and a page that leaves the view; unset, the page is only destroyed.");
}

void BindLoopView(ScriptRegistry& registry) {
    using Loop = RGUILoopScrollView;
    // As indices have no bounds, the script's listener has to fold them into its own data: with 5
    // items, index -1 would be item 4 and index 7 item 2. The listener is set before
    // FlushAllChild, which needs it to fill the cells.
    registry.Class<Loop, RGUICom>("RGUILoopScrollView")
        .Describe(
            "Makes the scroll rect of its node scroll for ever through a few instances of one template; scripts see an "
            "endless run of indices, negative ones too.")
        .Method("AddFlushListener", &Loop::AddFlushListener)
        .Describe("sets the function that fills a cell for its index, which has no bounds.")
        .Method("FlushAllChild", &Loop::FlushAllChild)
        .Describe("fills every cell; a new band is not filled until this is called.")
        .Method("GetSingleChildNormalizePos", &Loop::GetSingleChildNormalizePos)
        .Describe("the normalised distance of one cell.")
        .Method("Move", &Loop::Move, Completion())
        .Describe("tweens by a number of cells over a duration in seconds and then calls the function if given.")
        .Method("Snap", &Loop::Snap)
        .Describe("settles on the nearest whole cell.")
        .Method("OnBeginDrag", BeginDrag)
        .Describe("hands on the start of a drag that a script's own trigger caught.")
        .Method("OnEndDrag", EndDrag)
        .Describe("hands on the end of a drag that a script's own trigger caught.")
        .Method("OnUpdate", &Loop::OnUpdate)
        .Describe("one step of the band, as at each frame.")
        .Method("Release", &Loop::Release)
        .Describe("gives the named cell template back.");
}

}  // namespace

void BindRGUIScrolling(ScriptRegistry& registry) {
    BindScrollRect(registry);
    BindScroller(registry);
    BindScrollerHelpers(registry);
    BindPageView(registry);
    BindLoopView(registry);
    // The base named here is why the toggle has to be bound before this function runs. No members
    // are added; scripts work a section through what the toggle offers.
    registry.Class<RGUIAccordionElement, RGUIToggle>("RGUIAccordionElement")
        .Describe(
            "The header of a section: a toggle that opens and closes a content, whose node carries a layout element.");
}

}  // namespace Lightfoot
