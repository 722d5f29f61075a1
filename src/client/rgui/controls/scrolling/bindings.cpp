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
    com.OnBeginDrag(pointer);
}

void Drag(RGUICom& com, PointerEventData pointer) {
    com.OnDrag(pointer);
}

void EndDrag(RGUICom& com, PointerEventData pointer) {
    com.OnEndDrag(pointer);
}

auto PositionTween(int axis) {
    return [axis](RGUIScrollRect& scrollRect, float from, float to, float duration, Completion complete) {
        return scrollRect.DoPosition(axis, from, to, duration, std::move(complete));
    };
}

void BindScrollRect(ScriptRegistry& registry) {
    using Logic = ScrollRectLogic;
    registry.Class<RGUIScrollRect, RGUICom>("RGUIScrollRect")
        .Field("horizontal", &ScrollSettings::horizontal)
        .Field("vertical", &ScrollSettings::vertical)
        .Property("content", &Logic::GetContent)
        .Event("onValueChanged", &RGUIScrollRect::valueChangedEvent)
        .Property("horizontalNormalizedPosition", &Logic::GetHorizontalNormalizedPosition,
                  &Logic::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &Logic::GetVerticalNormalizedPosition,
                  &Logic::SetVerticalNormalizedPosition)
        .Method("DoHorizontalPosition", PositionTween(0), Completion())
        .Method("DoVerticalPosition", PositionTween(1), Completion())
        .Method("OnBeginDrag", BeginDrag)
        .Method("OnDrag", Drag)
        .Method("OnEndDrag", EndDrag);
}

void SetPadding(Scroller& scroller, std::shared_ptr<RectOffset> padding) {
    Require(padding != nullptr, "The padding must not be nil");
    scroller.padding = std::move(padding);
}

void BindScroller(ScriptRegistry& registry) {
    registry.Enum<ScrollerTweenType>("RGUIRecyclingScroller.TweenType");
    BindScrollerMembers(registry.Class<Scroller, RGUICom>("RGUIRecyclingScroller")
                            .Property("isActiveAndEnabled", &RGUICom::IsActiveAndEnabled)
                            .Property("padding", [](Scroller& scroller) { return scroller.padding; }, SetPadding));
}

/// A script's fill callback, which also tells whether it ran to its end.
struct CheckedFill : ScriptFunction {
    bool operator()(RGUIListViewCell* cell, int dataIndex, int cellIndex) const {
        const auto push = [&](ScriptStack& stack) {
            stack.Push(cell);
            stack.Push(dataIndex);
            stack.Push(cellIndex);
        };
        bool hasReturned = false;
        Invoke(push, 0, [&](ScriptStack&) { hasReturned = true; });
        return hasReturned;
    }
};

void SetCellRefreshDel(RGUIListViewSimpleDelegate& feeder, const ScriptFunction& fill) {
    feeder.cellRefreshDel = nullptr;
    if (fill) {
        feeder.cellRefreshDel = CheckedFill{fill};
    }
}

void BindScrollerHelpers(ScriptRegistry& registry) {
    using Feeder = RGUIListViewSimpleDelegate;
    using Pager = RGUIListViewPageScroll;
    registry.Class<RGUIListViewCell, RGUICom>("RGUIListViewCell");
    registry.Class<Feeder, RGUICom>("RGUIListViewSimpleDelegate")
        .Field("NumberOfCellsDel", &Feeder::numberOfCellsDel)
        .Field("CellSizeDel", &Feeder::cellSizeDel)
        .Property(
            "CellRefreshDel", [](Feeder& feeder) { return feeder.cellRefreshDel; }, SetCellRefreshDel)
        .Property(
            "CellPrefab", [](Feeder& feeder) { return feeder.cellTemplate.Get(); },
            [](Feeder& feeder, const Handle<GameObject>& prefab) { feeder.cellTemplate.Set(prefab); })
        .Method("GetCellViewSize", &Feeder::GetCellViewSize);
    registry.Class<Pager, RGUICom>("RGUIListViewPageScroll")
        .Method("GetNowPage", &Pager::GetNowPage)
        .Method("JumpToPage", &Pager::JumpToPage)
        .Method("JumpToPageImmidate", &Pager::JumpToPageImmidate)
        .Event("JumpToPageEvent", &Pager::JumpToPageEvent)
        .Method("SetPageCount", &Pager::SetPageCount)
        .Method("OnBeginDrag", BeginDrag)
        .Method("OnEndDrag", EndDrag)
        .Method("Release", &Pager::Release);
}

void BindPageView(ScriptRegistry& registry) {
    using Feeder = RGUIPageViewSimpleDelegate;
    registry.Class<RGUIListView, RGUICom>("RGUIListView")
        .Method("Reload", &RGUIListView::Reload, Completion())
        .Method("JumpToIndex", &RGUIListView::JumpToIndex, 0.0f, -1.0f)
        .Property("IsJumping", &RGUIListView::IsJumping)
        .Field("GetCellSizeDel", &ListViewLogic::GetCellSizeDel)
        .Method("OnBeginDrag", BeginDrag)
        .Method("OnEndDrag", EndDrag)
        .Method("OnUpdate", &RGUIListView::OnUpdate)
        .Method("Release", &RGUIListView::Release);
    registry.Enum<PageLayout::PageDirectionEnum>("RGUIPageView.PageDirectionEnum");
    registry.Class<RGUIPageView, RGUIListView>("RGUIPageView")
        .Property("ActiveCellsMiddleIndex", &RGUIPageView::GetActiveCellsMiddleIndex)
        .Field("pageDirection", &PageLayout::pageDirection)
        .Field("pageSize", &PageLayout::pageSize)
        .Field("spacing", &PageLayout::spacing)
        .Field("pageScale", &PageLayout::pageScale)
        .Field("scaleRange", &PageLayout::scaleRange)
        .Field("snapSpeed", &PageLayout::snapSpeed);
    registry.Class<Feeder, RGUICom>("RGUIPageViewSimpleDelegate")
        .Field("NumberOfCellsDel", &Feeder::NumberOfCellsDel)
        .Field("CellRefreshDel", &Feeder::CellRefreshDel)
        .Field("CellRecycleDel", &Feeder::CellRecycleDel);
}

void BindLoopView(ScriptRegistry& registry) {
    using Loop = RGUILoopScrollView;
    registry.Class<Loop, RGUICom>("RGUILoopScrollView")
        .Method("AddFlushListener", &Loop::AddFlushListener)
        .Method("FlushAllChild", &Loop::FlushAllChild)
        .Method("GetSingleChildNormalizePos", &Loop::GetSingleChildNormalizePos)
        .Method("Move", &Loop::Move, Completion())
        .Method("Snap", &Loop::Snap)
        .Method("OnBeginDrag", BeginDrag)
        .Method("OnEndDrag", EndDrag)
        .Method("OnUpdate", &Loop::OnUpdate)
        .Method("Release", &Loop::Release);
}

}  // namespace

void BindRGUIScrolling(ScriptRegistry& registry) {
    BindScrollRect(registry);
    BindScroller(registry);
    BindScrollerHelpers(registry);
    BindPageView(registry);
    BindLoopView(registry);
    registry.Class<RGUIAccordionElement, RGUIToggle>("RGUIAccordionElement");
}

}  // namespace Lightfoot
