/*
 * Feeds pointer and move events to the engine's scrollbar logic and keeps the handle drawn in step
 * with it. A press starts a repeating click routine on the node's entity, and a drag grabs the
 * handle and then moves it. The handle is known only by its link id until OnLinkInNodeTree finds
 * its rectangle.
 */
#include "client/rgui/controls/selectables/rgui_scrollbar.h"

#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/graphics/view/camera.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, ScrollbarItem& item) {
    archive.Value("interactable", item.interactable);
    archive.Value("direction", item.direction);
    archive.Link("handleRect", item.handleRectLinkID);
    archive.Value("numberOfSteps", item.numberOfSteps);
    archive.Value("value", item.value);
    archive.Value("size", item.size);
}

void RGUIScrollbar::ReadInPool(int index) {
    const auto& item = GetItem<ScrollbarItem>(index);
    interactable = item.interactable;
    direction = item.direction;
    handleRectLinkID = item.handleRectLinkID;
    numberOfSteps = item.numberOfSteps;
    value = item.value;
    size = item.size;
}

void RGUIScrollbar::OnLinkInNodeTree() {
    handleRect = node->GetLinkRect(handleRectLinkID);
}

void RGUIScrollbar::OnRender() {
    // The handle's placement depends on the track's size, so a change of dimensions calls for a
    // new one.
    if (node->HasFlag(RGUINodeFlag::RectTransformDimensionsChange)) {
        UpdateVisuals();
    }
}

EventKinds RGUIScrollbar::GetHandledEvents() const {
    using enum EventTriggerType;
    return RGUISelectable::GetHandledEvents().With({InitializePotentialDrag, BeginDrag, Drag});
}

void RGUIScrollbar::OnPointerDown(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        // Stopping the earlier routine first keeps one repeat at a time. Its id is about to be
        // overwritten, after which it could no longer be stopped.
        Behaviour::StopRoutine(clickRepeat);
        const Vector2 press = pointer.pointerPressRaycast.screenPosition;
        clickRepeat = node->entity->StartRoutine(ClickRepeat(press, pointer.GetEnterEventCamera()));
    }
}

void RGUIScrollbar::OnBeginDrag(PointerEventData& pointer) {
    // Cleared before the test, so a drag with another button, or on a disabled scrollbar, also
    // ends the pressed state.
    isPointerDownAndNotDragging = false;
    if (Accepts(pointer)) {
        GrabHandle(pointer);
    }
}

void RGUIScrollbar::OnDrag(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        UpdateDrag(pointer);
    }
}

void RGUIScrollbar::OnMove(AxisEventData& move) {
    // Move events carry no pointer button, so only the active and interactable state is tested.
    if (AcceptsInput()) {
        Step(move.moveDir);
    }
}

void RGUIScrollbar::GetInspectorInfo(bool& interactable, Direction& dir, Handle<GameObject>& handleRect, float& value,
                                     float& size, int& numOfSteps) const {
    interactable = this->interactable;
    dir = direction;
    handleRect = this->handleRect ? this->handleRect->GetGameObject() : nullptr;
    value = this->value;
    size = this->size;
    numOfSteps = numberOfSteps;
}

}  // namespace Lightfoot
