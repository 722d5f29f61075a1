/*
 * Turns a frame's touches, mouse and keys into interface events. Process first sends the update of
 * the selection, then handles the fingers, or the mouse in a frame without touches, and the
 * navigation keys last. A finger or mouse button keeps its PointerEventData between frames: Aim
 * refreshes position and raycast, and the pointer functions then hover, press, drag or release
 * with it. Handlers run in the middle of this and may disable the module, so the pointers are then
 * given up only at the end of Process.
 */
#include "engine/ui/events/input_module.h"

#include "base/scope_exit.h"
#include "engine/scene/time.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/events/pointer_dispatch.h"

namespace Vellum {
namespace {

constexpr float kFirstMoveRepeatSeconds = 0.5f;
constexpr float kMoveRepeatSeconds = 0.1f;

struct Arrow {
    KeyCode key;
    MoveDirection direction;
    Vector2 vector;
};

// The order is the priority: with left and up held together, ProcessMove finds left first.
constexpr std::array kArrows{
    Arrow{KeyCode::LeftArrow, MoveDirection::Left, Vector2::kLeft},
    Arrow{KeyCode::RightArrow, MoveDirection::Right, Vector2::kRight},
    Arrow{KeyCode::UpArrow, MoveDirection::Up, Vector2::kUp},
    Arrow{KeyCode::DownArrow, MoveDirection::Down, Vector2::kDown},
};

constexpr std::array kMouseButtons{MouseButton::Left, MouseButton::Right, MouseButton::Middle};

void Abandon(PointerEventData& pointer) {
    CancelPointer(pointer);
    HoverPointer(pointer, {});
}

}  // namespace

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    // Only the left button's pointer is hovered, so it answers for any mouse id.
    if (pointerId < 0) {
        return static_cast<bool>(mouseButtons.front().pointerEnter);
    }
    const auto finger = fingers.find(pointerId);
    return finger != fingers.end() && finger->second.pointerEnter;
}

void StandaloneInputModule::Process(EventSystem& system) {
    // While this is set OnDisable leaves the pointers alone, so the references and iterators into
    // them stay valid when a handler disables the module.
    isProcessing = true;
    const ScopeExit done([this] { isProcessing = false; });

    BaseEventData update;
    // Comes first because a handler that uses this event suppresses the keys further down.
    ExecuteEvents::Execute(system.GetCurrentSelectedGameObject(), EventTriggerType::UpdateSelected, update);
    if (ProcessTouches(system)) {
        // Noted anew in each frame with touches, so mouse movement during that time does not count
        // as use of the mouse.
        mouseRestingPlace = Input::GetMousePosition();
        HoverPointer(mouseButtons.front(), {});
    } else if (!isIgnoerMouseEventProcess && !IsMouseAtRest()) {
        ProcessMouse(system);
    }
    if (system.sendNavigationEvents && !update.used) {
        ProcessKeys(system);
    }

    // Catches up on what OnDisable put off if a handler switched the module off during this frame.
    if (!IsActiveAndEnabled()) {
        AbandonPointers();
    }
}

bool StandaloneInputModule::ProcessTouches(EventSystem& system) {
    std::vector<Touch> touches(Input::GetTouches().begin(), Input::GetTouches().end());
    // The override replaces the real touches and is not merged with them.
    if (inputOverride) {
        touches.clear();
        for (int index = 0; index < inputOverride->GetTouchCount(); ++index) {
            touches.push_back(inputOverride->GetTouch(index));
        }
    }
    // Touches made from the mouse are left out, because the mouse has its own path and would
    // otherwise act twice.
    std::erase_if(touches, [](const Touch& touch) { return touch.fromMouse; });

    // A source that was swapped, or that lost a finger, never reports its end.
    for (auto finger = fingers.begin(); finger != fingers.end();) {
        if (std::ranges::count(touches, finger->first, &Touch::fingerId) == 0) {
            Abandon(finger->second);
            // Erasing gives the next iterator, so the loop advances in only one of its branches.
            finger = fingers.erase(finger);
        } else {
            ++finger;
        }
    }
    for (const Touch& touch : touches) {
        ProcessTouch(system, touch);
    }
    // Also true in the frame in which the last finger lifts, so the mouse is not handled in that
    // frame.
    return !touches.empty();
}

void StandaloneInputModule::ProcessTouch(EventSystem& system, const Touch& touch) {
    // Finds the finger's pointer or makes a new one. The entry lives until the touch ends, is
    // canceled or is no longer reported.
    const auto [entry, isNew] = fingers.try_emplace(touch.fingerId);
    PointerEventData& pointer = entry->second;
    pointer.pointerId = touch.fingerId;
    pointer.fingerId = touch.fingerId;
    if (touch.phase == TouchPhase::Canceled) {
        Abandon(pointer);
        fingers.erase(entry);
        return;
    }

    Aim(pointer, touch.position);
    HoverPointer(pointer, pointer.pointerCurrentRaycast.gameObject);
    // A finger seen for the first time is pressed whatever its phase, since its beginning may have
    // been missed, for instance while the module was disabled.
    if (isNew || touch.phase == TouchPhase::Began) {
        CancelPointer(pointer);
        PressPointer(pointer, system);
    }
    if (touch.phase == TouchPhase::Ended) {
        ReleasePointer(pointer);
        HoverPointer(pointer, {});
        // The reference `pointer` dies with the entry, so this has to come last.
        fingers.erase(entry);
    } else {
        DragPointer(pointer, system.pixelDragThreshold);
    }
}

// Besides answering, this ends the rest: a button going down, a scroll or a move from the noted
// place clears that place, and later frames handle the mouse again. With no place noted the answer
// is false.
bool StandaloneInputModule::IsMouseAtRest() {
    const bool isUsed =
        std::ranges::any_of(kMouseButtons, Input::GetMouseButtonDown) || Input::GetMouseScrollDelta() != Vector2::kZero;
    if (mouseRestingPlace && (isUsed || *mouseRestingPlace != Input::GetMousePosition())) {
        mouseRestingPlace.reset();
    }
    return mouseRestingPlace.has_value();
}

void StandaloneInputModule::ProcessMouse(EventSystem& system) {
    PointerEventData& left = mouseButtons.front();
    Aim(left, Input::GetMousePosition());
    left.scrollDelta = Input::GetMouseScrollDelta();
    // One raycast serves all the buttons: the others take over the position, movement and hit of
    // the left one.
    for (PointerEventData& other : std::span(mouseButtons).subspan(1)) {
        other.delta = left.delta;
        other.position = left.position;
        other.pointerCurrentRaycast = left.pointerCurrentRaycast;
    }

    // The hover is brought up to date before the buttons, so a press comes after the enter events
    // of what it hits.
    HoverPointer(left, left.pointerCurrentRaycast.gameObject);
    for (const MouseButton button : kMouseButtons) {
        ProcessMouseButton(system, button);
    }
    if (left.scrollDelta != Vector2::kZero) {
        // Scrolling goes to the nearest handler at or above the object under the mouse, not to the
        // selection.
        ExecuteEvents::ExecuteHierarchy(left.pointerCurrentRaycast.gameObject, EventTriggerType::Scroll, left);
    }
}

void StandaloneInputModule::ProcessMouseButton(EventSystem& system, MouseButton button) {
    const int index = ToUnderlying(button);
    PointerEventData& pointer = mouseButtons.at(index);
    // Set each time, since AbandonPointers resets the pointers to their defaults. Index 0 gives id
    // -1, index 2 gives -1 - 2 = -3.
    pointer.pointerId = PointerEventData::kMouseLeftId - index;
    pointer.button = static_cast<PointerEventData::InputButton>(index);
    if (Input::GetMouseButtonDown(button)) {
        CancelPointer(pointer);
        PressPointer(pointer, system);
    }
    // Tested after the press and not instead of it, so a click that goes down and up within one
    // frame gets both.
    if (Input::GetMouseButtonUp(button)) {
        ReleasePointer(pointer);
    } else if (Input::GetMouseButton(button)) {
        DragPointer(pointer, system.pixelDragThreshold);
    } else {
        // It may have come up in a frame that belonged to the fingers.
        CancelPointer(pointer);
    }
}

void StandaloneInputModule::Aim(PointerEventData& pointer, Vector2 position) {
    pointer.used = false;
    // Has to precede the new position: moving from (100, 50) to (103, 50) gives a delta of (3, 0).
    pointer.delta = position - pointer.position;
    pointer.position = position;
    EventSystem::RaycastAll(pointer, hits);
    // Without hits an empty result replaces the last one, so the pointer counts as over nothing
    // and the hover ends.
    pointer.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
}

void StandaloneInputModule::ProcessKeys(EventSystem& system) {
    ProcessMove(system);
    BaseEventData data;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        // The selection is read again for each key, as a submit handler may have changed it before
        // cancel is sent.
        ExecuteEvents::Execute(system.GetCurrentSelectedGameObject(), EventTriggerType::Submit, data);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        ExecuteEvents::Execute(system.GetCurrentSelectedGameObject(), EventTriggerType::Cancel, data);
    }
}

void StandaloneInputModule::ProcessMove(EventSystem& system) {
    const auto isPressed = [](KeyCode key) { return Input::GetKey(key) || Input::GetKeyDown(key); };
    const auto arrow = std::ranges::find_if(kArrows, isPressed, &Arrow::key);
    if (arrow == kArrows.end()) {
        heldDirection = MoveDirection::None;
        return;
    }
    // The direction is stored in any case. Only the same arrow, still held and not pressed afresh,
    // counts as a repeat; a new direction is sent at once.
    const bool repeats =
        std::exchange(heldDirection, arrow->direction) == arrow->direction && !Input::GetKeyDown(arrow->key);
    if (repeats && Time::GetUnscaledTime() < nextMoveTime) {
        return;
    }
    // An arrow pressed at 10.0 moves at once, again from 10.5 on, and then at least 0.1 apart. The
    // wait runs from the actual sending, so a repeat at 10.53 puts the next at 10.63.
    nextMoveTime = Time::GetUnscaledTime() + (repeats ? kMoveRepeatSeconds : kFirstMoveRepeatSeconds);

    AxisEventData move;
    move.moveDir = arrow->direction;
    move.moveVector = arrow->vector;
    ExecuteEvents::Execute(system.GetCurrentSelectedGameObject(), EventTriggerType::Move, move);
}

void StandaloneInputModule::OnDisable() {
    // A handler that disables the module is still using its pointer. Process then does this as it ends.
    if (!isProcessing) {
        AbandonPointers();
    }
}

void StandaloneInputModule::AbandonPointers() {
    // The pointers are moved out before any handler hears of it, so a handler that asks about them
    // finds none, and none is given up twice.
    for (auto& [fingerId, pointer] : std::exchange(fingers, {})) {
        Abandon(pointer);
    }
    for (PointerEventData& pointer : std::exchange(mouseButtons, {})) {
        Abandon(pointer);
    }
}

}  // namespace Vellum
