#pragma once

#include <array>
#include <map>
#include <optional>

#include "engine/platform/input.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_data.h"

namespace Vellum {

class EventSystem;

/// Where an input module reads its touches. This one reads the device; a subclass can stand in for it.
class BaseInput : public Behaviour {
    VELLUM_CLASS(BaseInput, Behaviour)
public:
    virtual int GetTouchCount() const { return Input::GetTouchCount(); }
    virtual Touch GetTouch(int index) const { return Input::GetTouch(index); }
};

/// Turns touches, the mouse and keys into the events of the event system on its object.
class StandaloneInputModule final : public Behaviour {
    VELLUM_CLASS(StandaloneInputModule, Behaviour)
public:
    static inline bool isIgnoerMouseEventProcess = false;

    /// While it is set, touches are read from it and not from the device.
    Handle<BaseInput> inputOverride;

    bool IsPointerOverGameObject(int pointerId) const;

    /// One frame's events.
    void Process(EventSystem& system);

protected:
    void OnDisable() override;

private:
    static constexpr int kMouseButtonCount = 3;

    bool ProcessTouches(EventSystem& system);
    void ProcessTouch(EventSystem& system, const Touch& touch);
    void ProcessMouse(EventSystem& system);
    void ProcessMouseButton(EventSystem& system, MouseButton button);
    void ProcessKeys(EventSystem& system);
    void ProcessMove(EventSystem& system);
    bool IsMouseAtRest();
    void Aim(PointerEventData& pointer, Vector2 position);
    void AbandonPointers();

    std::map<int, PointerEventData> fingers;
    std::array<PointerEventData, kMouseButtonCount> mouseButtons;
    std::vector<RaycastResult> hits;
    bool isProcessing = false;

    /// A finger drags the mouse position along. The mouse hovers again only once it has left that place.
    std::optional<Vector2> mouseRestingPlace = Vector2{};

    MoveDirection heldDirection = MoveDirection::None;
    float nextMoveTime = 0.0f;
};

}  // namespace Vellum
