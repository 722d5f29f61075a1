#include "engine/ui/events/pointer_dispatch.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/execute_events.h"

namespace Vellum {
namespace {

constexpr float kMultipleClickSeconds = 0.3f;

using Objects = std::vector<Handle<GameObject>>;

Objects ListLineage(const Handle<GameObject>& object) {
    Objects lineage;
    for (Handle<Transform> node = object ? object->GetTransform() : nullptr; node; node = node->GetParent()) {
        lineage.push_back(node->GetGameObject());
    }
    return lineage;
}

void SendToAllBut(const Objects& targets, const Objects& spared, EventTriggerType kind, PointerEventData& pointer) {
    for (const Handle<GameObject>& target : targets) {
        if (std::ranges::find(spared, target) == spared.end()) {
            ExecuteEvents::Execute(target, kind, pointer);
        }
    }
}

void CountClick(PointerEventData& pointer) {
    const float now = Time::GetUnscaledTime();
    const bool repeats = pointer.pointerPress == pointer.lastPress && now - pointer.clickTime < kMultipleClickSeconds;
    pointer.clickCount = repeats ? pointer.clickCount + 1 : 1;
    pointer.clickTime = now;
    pointer.lastPress = pointer.pointerPress;
}

void SendUp(PointerEventData& pointer) {
    ExecuteEvents::Execute(pointer.pointerPress, EventTriggerType::PointerUp, pointer);
}

void ForgetPress(PointerEventData& pointer) {
    pointer.eligibleForClick = false;
    pointer.rawPointerPress = nullptr;
    pointer.pointerPress = nullptr;
    pointer.pointerClick = nullptr;
}

void EndDrag(PointerEventData& pointer) {
    if (pointer.dragging) {
        ExecuteEvents::Execute(pointer.pointerDrag, EventTriggerType::EndDrag, pointer);
    }
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
}

}  // namespace

void HoverPointer(PointerEventData& pointer, const Handle<GameObject>& target) {
    if (target == pointer.pointerEnter) {
        return;
    }
    const Objects before = pointer.hovered;
    const Objects after = ListLineage(target);
    SendToAllBut(before, after, EventTriggerType::PointerExit, pointer);
    pointer.pointerEnter = target;
    pointer.hovered = after;
    SendToAllBut(after, before, EventTriggerType::PointerEnter, pointer);
}

void PressPointer(PointerEventData& pointer, EventSystem& system) {
    const Handle<GameObject> hit = pointer.pointerCurrentRaycast.gameObject;
    pointer.eligibleForClick = true;
    pointer.useDragThreshold = true;
    pointer.delta = Vector2::kZero;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    if (ExecuteEvents::GetEventHandler(hit, EventTriggerType::Select) != system.GetCurrentSelectedGameObject()) {
        system.SetSelectedGameObject({});
    }

    const Handle<GameObject> pressed = ExecuteEvents::ExecuteHierarchy(hit, EventTriggerType::PointerDown, pointer);
    pointer.rawPointerPress = hit;
    pointer.pointerClick = ExecuteEvents::GetEventHandler(hit, EventTriggerType::PointerClick);
    pointer.pointerPress = pressed ? pressed : pointer.pointerClick;
    CountClick(pointer);

    pointer.pointerDrag = ExecuteEvents::GetEventHandler(hit, EventTriggerType::Drag);
    ExecuteEvents::Execute(pointer.pointerDrag, EventTriggerType::InitializePotentialDrag, pointer);
}

void DragPointer(PointerEventData& pointer, int threshold) {
    if (!pointer.pointerDrag || !pointer.IsPointerMoving()) {
        return;
    }
    if (!pointer.dragging) {
        const float distance = Vector2::Distance(pointer.pressPosition, pointer.position);
        if (pointer.useDragThreshold && distance < static_cast<float>(threshold)) {
            return;
        }
        ExecuteEvents::Execute(pointer.pointerDrag, EventTriggerType::BeginDrag, pointer);
        pointer.dragging = true;
    }
    // A button in a list is let go once the list moves.
    if (pointer.pointerPress != pointer.pointerDrag) {
        SendUp(pointer);
        ForgetPress(pointer);
    }
    ExecuteEvents::Execute(pointer.pointerDrag, EventTriggerType::Drag, pointer);
}

void ReleasePointer(PointerEventData& pointer) {
    const Handle<GameObject> hit = pointer.pointerCurrentRaycast.gameObject;
    SendUp(pointer);
    if (pointer.eligibleForClick &&
        pointer.pointerClick == ExecuteEvents::GetEventHandler(hit, EventTriggerType::PointerClick)) {
        ExecuteEvents::Execute(pointer.pointerClick, EventTriggerType::PointerClick, pointer);
    }
    if (pointer.dragging && pointer.pointerDrag) {
        ExecuteEvents::ExecuteHierarchy(hit, EventTriggerType::Drop, pointer);
    }
    ForgetPress(pointer);
    EndDrag(pointer);
}

void CancelPointer(PointerEventData& pointer) {
    SendUp(pointer);
    ForgetPress(pointer);
    EndDrag(pointer);
}

}  // namespace Vellum
