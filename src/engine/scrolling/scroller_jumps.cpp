// ScrollerLogic: jumps, their tweens, and snapping.
#include "engine/scene/time.h"
#include "engine/scrolling/scroller_logic.h"

namespace Vellum {

// The range runs from item 0 to the last item when the whole list is in view. An empty list fails
// this test, as 0 is not 0 + 1, and goes on to the jump.
void ScrollerLogic::JumpToDataIndex(Jump jump, bool isLimitPos) {
    if (GetStartDataIndex() == 0 && GetNumberOfCells() == GetEndDataIndex() + 1) {
        if (jump.jumpComplete) {
            jump.jumpComplete();
        }
        return;
    }
    // Computed before `jump` is moved from, because function arguments are evaluated in no fixed
    // order. ClampPosition allows targets up to the start of the last cell: ten cells of 100 in a
    // viewport of 300 allow 900, which the limit lowers to 700.
    const float target = CalculateJumpTarget(jump);
    RunRoutine(TweenPosition(std::move(jump), scrollPosition, isLimitPos ? std::min(target, GetScrollSize()) : target));
}

void ScrollerLogic::JumpToDataIndexForce(Jump jump) {
    const float target = CalculateJumpTarget(jump);
    RunRoutine(TweenPosition(std::move(jump), scrollPosition, target));
}

// With both offsets 0.5, a viewport of 300 and a cell of 100 starting at 400, the target is 400 +
// 50 - 150 = 300. Counting a spacing of 10, an inner cell is 120 long, which gives 310 until the
// last line takes the 10 off.
float ScrollerLogic::CalculateJumpTarget(const Jump& jump) {
    float cellLength = 0.0f;
    if (jump.cellOffset != 0.0f) {
        const bool isInner = jump.dataIndex > 0 && jump.dataIndex + 1LL < GetNumberOfCells();
        const float gaps = isInner ? 2.0f * spacing : spacing;
        cellLength = GetCellViewSize(jump.dataIndex) + (jump.useSpacing ? gaps : 0.0f);
    }
    const float offset = cellLength * jump.cellOffset - GetScrollRectSize() * jump.scrollerOffset;
    const float target =
        ClampPosition(loop ? FindNearestCopy(jump.dataIndex, offset)
                           : offset + GetScrollPositionForCellViewIndex(jump.dataIndex, CellViewPositionEnum::Before));
    return jump.useSpacing ? ClampPosition(target - spacing) : target;
}

/// Of equally near copies, the later.
float ScrollerLogic::FindNearestCopy(int dataIndex, float offset) {
    const int count = GetNumberOfCells();
    float nearest = kInfinity;
    // Five items of 100 put item 0 at 0, 500 and 1000; from position 750, `<=` prefers 1000 to
    // 500.
    for (const int copy : {0, 1, 2}) {
        const int cellIndex = WrappingAdd(dataIndex, WrappingMultiply(count, copy));
        const float position = offset + GetScrollPositionForCellViewIndex(cellIndex, CellViewPositionEnum::Before);
        if (std::abs(position - scrollPosition) <= std::abs(nearest - scrollPosition)) {
            nearest = position;
        }
    }
    return nearest;
}

// Takes the jump by value, so that it lives in the coroutine across frames. Immediate jumps, and
// those without a duration or container, go straight to the end.
Routine ScrollerLogic::TweenPosition(Jump jump, float start, float end) {
    if (jump.tweenType != TweenType::immediate && jump.tweenTime != 0.0f && container) {
        scrollRect->SetVelocity({});
        float elapsed = 0.0f;
        while (elapsed < jump.tweenTime) {
            const float position =
                LerpUnclamped(start, end, EvaluateScrollerTween(jump.tweenType, elapsed / jump.tweenTime));
            // Only the trigger in the direction of travel counts, so a jump that starts beyond the
            // other one is not wrapped.
            const bool isPastTrigger = (end > start && position > loopMarks.lastJumpTrigger) ||
                                       (end < start && position < loopMarks.firstJumpTrigger);
            SetScrollPosition(loop && isPastTrigger ? loopMarks.Wrap(position) : position);
            elapsed += Time::GetUnscaledDeltaTime();
            co_await Wait::NextFrame();
        }
    }
    // The last step of the loop falls short of the full duration, so the exact end is set here,
    // before completion is reported.
    SetScrollPosition(end);
    if (jump.jumpComplete) {
        jump.jumpComplete();
    }
}

void ScrollerLogic::Snap() {
    if (!container || GetNumberOfCells() == 0) {
        return;
    }
    // Inertia is saved only by the first of overlapping snaps; a second would save the false set
    // below, and `finish` would then leave inertia off.
    if (!std::exchange(snapJumping, true)) {
        snapInertia = scrollRect->inertia;
    }
    scrollRect->inertia = false;
    scrollRect->SetVelocity({});
    isNeedCallSnap = false;
    calcSnapTime = 0.0f;

    const auto finish = [this] {
        snapJumping = false;
        scrollRect->inertia = snapInertia;
    };
    JumpToDataIndex({ChooseSnapItem(), snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing, snapTweenType,
                     snapTweenTime, finish},
                    false);
}

int ScrollerLogic::ChooseSnapItem() {
    if (!snapJumpToCenter) {
        return ToDataIndex(GetCellViewIndexAtPosition(scrollPosition + GetScrollRectSize() * Clamp01(snapWatchOffset)));
    }
    // Scripts rely on this numbering: the item before the nearest, which may be -1, and is announced counting from 1.
    const float center = container->InverseTransformPoint(scrollRectTransform->GetPosition())[GetAxis()];
    const int dataIndex = ToDataIndex(activeRange.start + FindNearestCell(center) - 1);
    AnnounceCenterSnap(dataIndex + 1);
    return dataIndex;
}

void ScrollerLogic::SnapWhenSlow() {
    const float speed = std::abs(GetLinearVelocity());
    if (snapping && !snapJumping && speed != 0.0f && speed <= snapVelocityThreshold) {
        Snap();
    }
}

void ScrollerLogic::SnapWhenRested() {
    // A scroll event since the last late update counts as movement. The flag is therefore read
    // here and cleared only at the end, where it also restarts the timer.
    const bool isAtRest = !isScrolling && !isValueChanging && std::abs(GetLinearVelocity()) <= snapVelocityThreshold;
    if (snapping && isNeedCallSnap && !snapJumping && isAtRest) {
        calcSnapTime += Time::GetDeltaTime();
        if (limitCallSanpTime <= calcSnapTime) {
            isNeedCallSnap = false;
            Snap();
        }
    }
    if (std::exchange(isValueChanging, false)) {
        calcSnapTime = 0.0f;
    }
}

}  // namespace Vellum
