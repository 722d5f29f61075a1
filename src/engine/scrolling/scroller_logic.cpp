/*
 * Lays out a long list along one axis and keeps views only for the cells in the viewport. Resize
 * measures the cells into `strip`, sizes the container, marks the loop and has the host show the
 * visible range. Positions travel both ways: OnScrolled derives `scrollPosition` from the scroll
 * rect, while SetScrollPosition pushes it to the rect and leaves the views to the next late
 * update. SetUp must come first, as the sizes and positions depend on its container.
 */
#include "engine/scrolling/scroller_logic.h"

#include "base/scope_exit.h"
#include "engine/ui/controls/with_axis.h"

namespace Vellum {
namespace {

constexpr int kLoopCopies = 3;

}  // namespace

// Moves a position beyond a trigger to the matching place near the middle copy. With the marks
// 500, 700, 200 and 1000 from the example in MarkLoop, 1010 becomes 510 and 190 becomes 690, both
// one copy of 500 away.
float ScrollerLogic::LoopMarks::Wrap(float position) const {
    if (position < firstJumpTrigger) {
        return lastScrollPosition - (firstJumpTrigger - position);
    }
    return position > lastJumpTrigger ? position - lastJumpTrigger + firstScrollPosition : position;
}

void ScrollerLogic::SetUp(ScrollRectLogic& rect, const Handle<RectTransform>& own,
                          const Handle<RectTransform>& newContainer) {
    scrollRect = &rect;
    scrollRectTransform = own;
    container = newContainer;

    const bool isVertical = GetAxis() == 1;
    container->SetAnchorMin(isVertical ? Vector2::kUp : Vector2::kZero);
    container->SetAnchorMax(isVertical ? Vector2::kOne : Vector2::kUp);
    // The pivot counts from the start of the list, but y grows upwards, so a vertical list turns
    // it round.
    container->SetPivot(isVertical ? Vector2{0.5f, 1.0f - pivot} : Vector2{pivot, 0.5f});
    container->SetOffsetMin({});
    container->SetOffsetMax({});
    container->SetLocalPose({}, Quaternion::kIdentity, Vector3::kOne);

    rect.SetContent(container);
    rect.horizontal = !isVertical;
    rect.vertical = isVertical;
    // Recorded now, so that the first UpdateScroller does not take the initial size and loop
    // setting for a change.
    lastScrollRectSize = GetScrollRectSize();
    lastLoop = loop;
    refreshOnlyIfEnabled = true;
}

float ScrollerLogic::GetScrollRectSize() const {
    return scrollRectTransform ? scrollRectTransform->GetSize()[GetAxis()] : 0.0f;
}

// Negative when the list is shorter than the viewport.
float ScrollerLogic::GetScrollSize() const {
    return container ? container->GetSize()[GetAxis()] - GetScrollRectSize() : 0.0f;
}

float ScrollerLogic::GetLinearVelocity() const {
    return container ? scrollRect->GetVelocity()[GetAxis()] : 0.0f;
}

void ScrollerLogic::SetScrollPosition(float value) {
    const float position = ClampPosition(value);
    if (position == scrollPosition || !container) {
        return;
    }
    scrollPosition = position;
    const float scrollSize = GetScrollSize();
    // A list exactly as long as the viewport has nothing to scroll, and dividing by its size of 0
    // must be avoided.
    ApplyFactor(scrollSize == 0.0f ? 0.0f : position / scrollSize);
    needsRefresh = true;
}

float ScrollerLogic::GetScrollPositionForCellViewIndex(int cellViewIndex, CellViewPositionEnum position) {
    const bool isBefore = position == CellViewPositionEnum::Before;
    if (GetNumberOfCells() == 0 || (isBefore && cellViewIndex <= 0)) {
        return 0.0f;
    }
    if (cellViewIndex >= strip.GetCount()) {
        return strip.GetEnd(strip.GetCount() - 2);
    }
    // With cells of 100, a spacing of 10 and a leading padding of 5, cell 1 starts at 100 + 10 + 5
    // = 115 and ends at 215. Cell 0 starts at 0 by the early return, so that position 0 still
    // shows the padding.
    const float place = isBefore ? strip.GetEnd(cellViewIndex - 1) + spacing : strip.GetEnd(cellViewIndex);
    return place + static_cast<float>(padding->GetLeading(GetAxis()));
}

int ScrollerLogic::GetCellViewIndexAtPosition(float position) const {
    return strip.FindCell(position, static_cast<float>(padding->GetLeading(GetAxis())));
}

void ScrollerLogic::ReloadData(float scrollPositionFactor) {
    if (!CanReloadNow()) {
        // The factor is not kept for later: the deferred reload puts the list at its start.
        DeferReload(true);
        return;
    }
    if (HasDelegate()) {
        Resize({.isReloadData = true});
    }
    UpdateScrollRectPosition(scrollPositionFactor);
}

void ScrollerLogic::RefreshAndReloadActiveCellViews(float scrollPositionFactor) {
    // Read before Resize, which fills the list. A list that had no views starts from the
    // beginning.
    const bool wasEmpty = !HasActiveCells();
    if (CanReloadNow()) {
        Resize({.keepPosition = true, .isReloadData = true});
        if (wasEmpty) {
            UpdateScrollRectPosition(0.0f);
        }
    } else {
        DeferReload(wasEmpty);
    }
    if (scrollPositionFactor != kKeepPosition) {
        UpdateScrollRectPosition(scrollPositionFactor);
    }
}

void ScrollerLogic::OnScrolled(Vector2 normalizedPosition) {
    // A vertical normalized position is 1 at the top, while `scrollPosition` is 0 there: 0.75 with
    // a scroll size of 800 gives 200.
    scrollPosition = (GetAxis() == 0 ? normalizedPosition.x : 1.0f - normalizedPosition.y) * GetScrollSize();
    isValueChanging = true;
    SnapWhenSlow();
    RefreshActive();
    // Stored last, because WrapAround, reached through RefreshActive, may need the velocity of the
    // previous event.
    lastScrollRectVelocity = scrollRect->GetVelocity();
}

void ScrollerLogic::UpdateScroller() {
    if (isReloadPending && IsShown()) {
        // Both flags are taken before Resize, since the host may ask for another reload while it
        // shows cells. That request sets them anew and must survive until the next update.
        isReloadPending = false;
        const bool resetsPosition = pendingReloadResetsPosition;
        Resize({.keepPosition = true, .isReloadData = true});
        if (resetsPosition) {
            UpdateScrollRectPosition(0.0f);
        }
    }
    // The viewport's size matters to a loop because it decides how often the items are repeated
    // and where the marks lie.
    if ((loop && GetScrollRectSize() != lastScrollRectSize) || loop != lastLoop) {
        Resize({.keepPosition = true});
        lastScrollRectSize = GetScrollRectSize();
        lastLoop = loop;
    }
    const bool wasScrolling = std::exchange(isScrolling, GetLinearVelocity() != 0.0f);
    if (isScrolling && !wasScrolling && snapping) {
        isNeedCallSnap = true;
    }
}

void ScrollerLogic::LateUpdateScroller() {
    if (needsRefresh) {
        RefreshActive();
    }
    SnapWhenRested();
}

// Maps any copy to its item: cell 7 of 5 items is item 2. The remainder keeps its sign, so -1
// stays -1.
int ScrollerLogic::ToDataIndex(int cellIndex) {
    const int count = GetNumberOfCells();
    return count > 0 ? cellIndex % count : 0;
}

float ScrollerLogic::ClampPosition(float position) {
    return Clamp(position, 0.0f, GetScrollPositionForCellViewIndex(strip.GetCount() - 1, CellViewPositionEnum::Before));
}

void ScrollerLogic::ApplyFactor(float factor) {
    scrollRect->SetNormalizedPosition(GetAxis() == 0 ? factor : 1.0f - factor, GetAxis());
}

// Unlike SetScrollPosition, neither clamps nor skips an unchanged position, and requests no
// refresh.
void ScrollerLogic::UpdateScrollRectPosition(float factor) {
    scrollPosition = GetScrollSize() * factor;
    if (container) {
        ApplyFactor(factor);
    }
}

bool ScrollerLogic::CanReloadNow() const {
    // Reloading while the host fills its cells would enter ShowCells a second time.
    return container && !isShowingCells && (!refreshOnlyIfEnabled || IsShown());
}

void ScrollerLogic::DeferReload(bool resetsPosition) {
    isReloadPending = true;
    pendingReloadResetsPosition = resetsPosition;
}

void ScrollerLogic::Resize(ResizeOptions options) {
    if (!container) {
        return;
    }
    const float oldPosition = scrollPosition;
    MeasureCells();
    const float length = strip.GetTotal() + static_cast<float>(padding->GetTotal(GetAxis()));
    container->SetSizeDelta(WithAxis(container->GetSizeDelta(), GetAxis(), length));
    if (loop) {
        MarkLoop();
    }
    // Still works with the position from before the resize. SetScrollPosition then requests a
    // refresh if the position changes, so the views catch up.
    ResetVisibleCellViews(options.isReloadData);
    const float beginning = loop ? loopMarks.firstScrollPosition : 0.0f;
    SetScrollPosition(options.keepPosition ? oldPosition : beginning);
}

void ScrollerLogic::MeasureCells() {
    strip.Reset(GetContainerSpacing());
    const int count = GetNumberOfCells();
    for (int dataIndex = 0; dataIndex < count; ++dataIndex) {
        strip.Append(GetCellViewSize(dataIndex));
    }
    if (!loop) {
        return;
    }
    const float total = strip.GetTotal();
    if (total > 0.0f && total < GetScrollRectSize()) {
        // Each copy must fill the viewport. Two items of 100 in a viewport of 500 get
        // CeilToInt(2.5) = 3 further repeats, so one copy holds 8 cells and is 800 long.
        strip.Repeat(CeilToInt(GetScrollRectSize() / total));
    }
    strip.Repeat(kLoopCopies - 1);
}

// Needs the strip already repeated, so that its count divides by three. Five items of 100 without
// spacing or padding, in a viewport of 300, give first 500, last 1000 - 300 = 700, and triggers
// one viewport further out at 200 and 1000.
void ScrollerLogic::MarkLoop() {
    const int perCopy = strip.GetCount() / kLoopCopies;
    const float viewSize = GetScrollRectSize();
    const float first = GetScrollPositionForCellViewIndex(perCopy, CellViewPositionEnum::Before) + spacing / 2.0f;
    const float last =
        GetScrollPositionForCellViewIndex(2 * perCopy - 1, CellViewPositionEnum::After) - viewSize + spacing / 2.0f;
    loopMarks = {first, last, first - viewSize, last + viewSize};
}

ScrollerLogic::Range ScrollerLogic::CalculateVisibleRange() const {
    return {GetCellViewIndexAtPosition(scrollPosition),
            GetCellViewIndexAtPosition(scrollPosition + GetScrollRectSize())};
}

void ScrollerLogic::ResetVisibleCellViews(bool isReloadData) {
    const Range range = CalculateVisibleRange();
    {
        isShowingCells = true;
        // Clears the flag even if ShowCells throws; otherwise every later reload would be
        // deferred.
        const ScopeExit leave([this] { isShowingCells = false; });
        ShowCells(range, isReloadData);
    }
    // Set before the announcement, so that listeners asking for the start or end item get the new
    // range.
    activeRange = range;
    if (GetNumberOfCells() != 0) {
        // The first padder ends where the gap before the first visible cell begins.
        SetPadders(strip.GetEnd(range.start - 1), strip.GetTotal() - strip.GetEnd(range.end));
    }
    AnnounceRange(range);
}

void ScrollerLogic::RefreshActive() {
    // Cleared first, so that a request made by WrapAround's own move stays for the next late
    // update.
    needsRefresh = false;
    if (!container) {
        return;
    }
    if (loop) {
        WrapAround();
    }
    if (CalculateVisibleRange() != activeRange) {
        ResetVisibleCellViews(false);
    }
}

void ScrollerLogic::WrapAround() {
    const float wrapped = loopMarks.Wrap(scrollPosition);
    if (wrapped == scrollPosition) {
        return;
    }
    // Read before the move and put back after it, so that a fling keeps its speed across the wrap.
    const Vector2 velocity = snapJumpToCenter ? lastScrollRectVelocity : scrollRect->GetVelocity();
    const Vector2 before = container->GetAnchoredPosition();
    SetScrollPosition(wrapped);
    scrollRect->SetVelocity(velocity);
    scrollRect->RebaseMotion(container->GetAnchoredPosition() - before);
}

// Expects `live` to lie within the range, with the other views already recycled. For live cells 3
// to 5 and the range 1 to 7 it puts 2, then 1, in front, and 6, then 7, at the back, which keeps
// the views in order.
void ScrollerLogic::AddMissingCells(Range range, std::optional<Range> live) {
    int firstNewAtEnd = range.start;
    if (live) {
        firstNewAtEnd = live->end + 1;
        for (int cellIndex = live->start - 1; cellIndex >= range.start; --cellIndex) {
            AddCellView(cellIndex, ListPositionEnum::First);
        }
    }
    for (int cellIndex = firstNewAtEnd; cellIndex <= range.end; ++cellIndex) {
        AddCellView(cellIndex, ListPositionEnum::Last);
    }
}

}  // namespace Vellum
