#pragma once

#include <vector>

#include "base/enum_names.h"
#include "base/handle.h"
#include "engine/math/vector.h"

namespace Vellum {

class Camera;
class GameObject;
class IRaycaster;

/// One thing that lies under a pointer.
struct RaycastResult {
    Handle<GameObject> gameObject;
    /// Good only until the hits are sorted; the event system then notes its camera below.
    IRaycaster* module = nullptr;
    Handle<Camera> eventCamera;
    float distance = 0.0f;
    int index = 0;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
};

/// What every interface event carries.
struct BaseEventData {
    /// A handler that uses up an update of the selection keeps the frame's move, submit and cancel from being sent.
    void Use() { used = true; }

    bool used = false;
};

LIGHTFOOT_ENUM(MoveDirection, int, Left, Up, Right, Down, None);

/// A step of the arrow keys.
struct AxisEventData : BaseEventData {
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

/// One finger or mouse button, from frame to frame. Positions are screen pixels.
struct PointerEventData : BaseEventData {
    LIGHTFOOT_MEMBER_ENUM(InputButton, int, Left, Right, Middle);

    /// Fingers have their own ids. The right and middle buttons count down from this.
    static constexpr int kMouseLeftId = -1;

    const Handle<Camera>& GetEnterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    const Handle<Camera>& GetPressEventCamera() const { return pointerPressRaycast.eventCamera; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }

    int pointerId = kMouseLeftId;
    /// The mouse counts as finger 0.
    int fingerId = 0;
    InputButton button = InputButton::Left;

    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    /// The object under the pointer, and with it its ancestors, nearest first.
    Handle<GameObject> pointerEnter;
    std::vector<Handle<GameObject>> hovered;

    /// The object that was hit by the press, and those that handle the press, its click and its drag.
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerPress;
    Handle<GameObject> pointerClick;
    Handle<GameObject> pointerDrag;
    Handle<GameObject> lastPress;

    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0.0f;
};

}  // namespace Vellum
