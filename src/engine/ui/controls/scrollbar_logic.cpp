/*
 * Keeps a scrollbar's value and handle size and places the handle on its track to match. Paging,
 * dragging and stepping each work out a new value, clamp it to 0 to 1 and pass it to SetValue,
 * which redraws and tells the listeners. GrabHandle must come before UpdateDrag, which relies on
 * the grab offset it leaves.
 */
#include "engine/ui/controls/scrollbar_logic.h"

#include "engine/graphics/view/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Vellum {
namespace {

constexpr float kDefaultStep = 0.1f;

}  // namespace

void ScrollbarLogic::SetValue(float input, bool sendCallback) {
    // The new value is stored before the listeners hear of it, so one that writes the same value
    // back ends here. It is stored unclamped; UpdateVisuals clamps it for display.
    if (std::exchange(value, input) == input) {
        return;
    }
    UpdateVisuals();
    if (sendCallback) {
        AnnounceValue();
    }
}

void ScrollbarLogic::SetSize(float input) {
    if (std::exchange(size, input) != input) {
        UpdateVisuals();
    }
}

float ScrollbarLogic::GetStepSize() const {
    // Five steps have four gaps, so one step is 0.25. With one step or none there is no gap to
    // divide by.
    return numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : kDefaultStep;
}

void ScrollbarLogic::UpdateVisuals() const {
    // The handle can travel over what its size leaves free: value 0.5 and size 0.2 put it from 0.4
    // to 0.6.
    const float movement = Clamp01(value) * (1.0f - size);
    PlaceOnTrack(handleRect, direction, movement, movement + size);
}

// Takes its arguments by value, since it goes on running after the caller has returned. The wait
// before the loop means that a flag cleared within the first frame leads to no paging.
Routine ScrollbarLogic::ClickRepeat(Vector2 pressPosition, Handle<Camera> camera) {
    isPointerDownAndNotDragging = true;
    co_await Wait::EndOfFrame();
    while (isPointerDownAndNotDragging) {
        PageTowards(pressPosition, camera);
        co_await Wait::EndOfFrame();
    }
}

void ScrollbarLogic::PageTowards(Vector2 screenPoint, const Handle<Camera>& camera) {
    // Once the handle has reached the pressed point, paging stops.
    if (!handleRect || RectTransformUtility::RectangleContainsScreenPoint(*handleRect, screenPoint, camera)) {
        return;
    }
    if (const auto point = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect, screenPoint, camera)) {
        // The point is relative to the handle's pivot, so a negative coordinate lies to the left
        // or below. On a reversed bar that side has the higher values.
        const bool isBefore = ((*point)[GetAxisOf(direction)] < 0.0f) != IsReversed(direction);
        SetValue(Clamp01(isBefore ? value - size : value + size));
    }
}

void ScrollbarLogic::GrabHandle(const PointerEventData& pointer) {
    // Stays zero if the press missed the handle, and the drag then centres the handle on the
    // pointer. Otherwise the handle keeps its distance and does not jump.
    grabOffset = Vector2::kZero;
    const Vector2 press = pointer.pointerPressRaycast.screenPosition;
    if (!handleRect ||
        !RectTransformUtility::RectangleContainsScreenPoint(*handleRect, press, pointer.GetEnterEventCamera())) {
        return;
    }
    const Vector2 middle = handleRect->GetRect().Center();
    const Handle<Camera>& camera = pointer.GetPressEventCamera();
    grabOffset =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect, press, camera).value_or(middle) - middle;
}

void ScrollbarLogic::UpdateDrag(const PointerEventData& pointer) {
    const Handle<RectTransform> track = GetTrackOf(handleRect);
    if (!track) {
        return;
    }
    const int axis = GetAxisOf(direction);
    const float remainingSize = track->GetSize()[axis] * (1.0f - size);
    const std::optional<Vector2> point = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *track, pointer.position, pointer.GetPressEventCamera());
    // A handle that fills the track has nowhere to go, and the division below needs a length above
    // zero.
    if (!point || !(remainingSize > 0.0f)) {
        return;
    }
    const Vector2 handleMiddle = *point - grabOffset - track->GetRect().Min();
    const Vector2 handleCorner = handleMiddle - (handleRect->GetSize() - handleRect->GetSizeDelta()) / 2.0f;
    // On a track of 200 with size 0.2, 160 remain. A pointer 100 along, less half of the handle's
    // 40, gives 80 / 160 = 0.5.
    const float share = handleCorner[axis] / remainingSize;
    SetValue(Clamp01(IsReversed(direction) ? 1.0f - share : share));
}

void ScrollbarLogic::Step(MoveDirection move) {
    const bool isVertical = GetAxisOf(direction) == 1;
    const MoveDirection forward = isVertical ? MoveDirection::Up : MoveDirection::Right;
    const MoveDirection backward = isVertical ? MoveDirection::Down : MoveDirection::Left;
    if (move == forward || move == backward) {
        // On a reversed bar, a move up or right lowers the value. Moves across the bar are
        // ignored.
        const bool rises = (move == forward) != IsReversed(direction);
        SetValue(Clamp01(rises ? value + GetStepSize() : value - GetStepSize()));
    }
}

}  // namespace Vellum
