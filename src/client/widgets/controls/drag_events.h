#pragma once

#include "base/event.h"
#include "client/korbelt/event_trigger_listener.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_handler.h"
#include "script/script_value.h"

namespace Vellum {
class Canvas;
}

namespace Lightfoot {

/// Lets the pointer drag an interface element, drawn above the rest while it moves, and put back afterwards if so
/// set. Another one that accepts drops hears of each element dropped onto it, with the data that the element carries.
class UIDrag final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(UIDrag, Behaviour)
public:
    using DropCallBackAction = Event<const ScriptValue&, const Handle<GameObject>&>;

    EventKinds GetHandledEvents() const override {
        return {EventTriggerType::Drag, EventTriggerType::BeginDrag, EventTriggerType::EndDrag, EventTriggerType::Drop};
    }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnDrop(PointerEventData& data) override;

    void SetIsCanDrag(bool value) { isCanDrag = value; }
    void SetIsCanDrop(bool value) { isCanDrop = value; }
    void SetIsResumePos(bool value) { isResumePos = value; }

    void SetDragData(ScriptValue value) { dragData = std::move(value); }
    const ScriptValue& GetDragData() const { return dragData; }

    /// Puts the element back where the drag began, unless it began at the world's origin, and lets go of the canvas
    /// that lifted it.
    void Resume();

    Event<> beginDragCallback;
    Event<> endDragCallback;
    DropCallBackAction dropCallback;

private:
    void Fields(FieldArchive& archive) override;

    bool isCanDrag = false;
    bool isCanDrop = false;
    bool isResumePos = true;
    ScriptValue dragData;
    Vector3 orginalPos;
};

/// Hands the drags that reach it on to the element below it.
class PassDragEvent final : public Korbelt::PassEvent {
    VELLUM_CLASS(PassDragEvent, Korbelt::PassEvent)
public:
    EventKinds GetHandledEvents() const override {
        return {EventTriggerType::BeginDrag, EventTriggerType::EndDrag, EventTriggerType::Drag,
                EventTriggerType::InitializePotentialDrag};
    }
    void OnBeginDrag(PointerEventData& data) override { PassEventDown(data, EventTriggerType::BeginDrag); }
    void OnEndDrag(PointerEventData& data) override { PassEventDown(data, EventTriggerType::EndDrag); }
    void OnDrag(PointerEventData& data) override { PassEventDown(data, EventTriggerType::Drag); }
    void OnInitializePotentialDrag(PointerEventData& data) override {
        PassEventDown(data, EventTriggerType::InitializePotentialDrag);
    }
};

/// An overlay that lets a click through to the element below it, as a submit and then a click. Of two stacked on one
/// another, the lower finds itself below the upper and stops the pass there.
class PenetratEvent final : public Korbelt::PassEvent {
    VELLUM_CLASS(PenetratEvent, Korbelt::PassEvent)
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& data) override { PassClickDown(data); }
};

}  // namespace Lightfoot
