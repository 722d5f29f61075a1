/*
 * Feeds pointer and move events into the scrollbar logic and announces its value through a guarded
 * call. A press starts a routine that handles the held click, and beginning a drag or releasing
 * clears the flag that marks a press without a drag. The base handlers run first, so the
 * selectable state is up to date before the scrollbar acts.
 */
#include "engine/ui/widgets/scrollbar.h"

#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/rect_transform.h"

namespace Vellum {

EventKinds Scrollbar::GetHandledEvents() const {
    using enum EventTriggerType;
    return Selectable::GetHandledEvents().With({InitializePotentialDrag, BeginDrag, Drag, Move});
}

void Scrollbar::OnPointerDown(PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    if (Accepts(pointer)) {
        // Only the latest routine's id is kept, so the previous one is stopped before its id is
        // overwritten and lost.
        StopRoutine(clickRepeat);
        clickRepeat =
            StartRoutine(ClickRepeat(pointer.pointerPressRaycast.screenPosition, pointer.GetEnterEventCamera()));
    }
}

void Scrollbar::OnPointerUp(PointerEventData& pointer) {
    Selectable::OnPointerUp(pointer);
    isPointerDownAndNotDragging = false;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& pointer) {
    // Without the threshold a drag begins at the first movement, so the handle does not lag behind
    // the pointer.
    pointer.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& pointer) {
    // Cleared ahead of the check, so the press stops counting as undragged even when the drag is
    // refused.
    isPointerDownAndNotDragging = false;
    if (Accepts(pointer)) {
        GrabHandle(pointer);
    }
}

void Scrollbar::OnDrag(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        UpdateDrag(pointer);
    }
}

void Scrollbar::OnMove(AxisEventData& move) {
    if (IsInteractable()) {
        Step(move.moveDir);
    }
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnDisable() {
    Selectable::OnDisable();
    // A press may still be held at this point, so its routine is ended here and not left to a
    // release.
    StopRoutine(clickRepeat);
}

void Scrollbar::Fields(FieldArchive& archive) {
    Selectable::Fields(archive);
    archive.Value("handleRect", handleRect);
    archive.Value("direction", direction);
    archive.Value("value", value);
    archive.Value("size", size);
    archive.Value("numberOfSteps", numberOfSteps);
}

void Scrollbar::AnnounceValue() {
    GuardedInvoke(onValueChanged, value);
}

}  // namespace Vellum
