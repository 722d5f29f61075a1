#pragma once

#include <vector>

#include "base/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_handler.h"

namespace Lightfoot::Korbelt {

/// Turns every event that reaches its object into a call of the callbacks subscribed to that kind. It takes every
/// kind, so none goes on to the parents; scroll, submit and a potential drag stop here unheard.
class EventTriggerListener final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(EventTriggerListener, Behaviour)
public:
    using BaseEventDelegate = Event<const BaseEventData&>;
    using PointerEventDelegate = Event<const PointerEventData&>;
    using AxisEventDelegate = Event<const AxisEventData&>;

    EventKinds GetHandledEvents() const override { return EventKinds::All(); }
    void OnPointerEnter(PointerEventData& data) override { PointerEnterEvent.Invoke(data); }
    void OnPointerExit(PointerEventData& data) override { PointerExitEvent.Invoke(data); }
    void OnPointerDown(PointerEventData& data) override { PointerDownEvent.Invoke(data); }
    void OnPointerUp(PointerEventData& data) override { PointerUpEvent.Invoke(data); }
    void OnPointerClick(PointerEventData& data) override { PointerClickEvent.Invoke(data); }
    void OnBeginDrag(PointerEventData& data) override { BeginDragEvent.Invoke(data); }
    void OnDrag(PointerEventData& data) override { DragEvent.Invoke(data); }
    void OnEndDrag(PointerEventData& data) override { EndDragEvent.Invoke(data); }
    void OnDrop(PointerEventData& data) override { DropEvent.Invoke(data); }
    void OnUpdateSelected(BaseEventData& data) override { UpdateSelectedEvent.Invoke(data); }
    void OnSelect(BaseEventData& data) override { SelectEvent.Invoke(data); }
    void OnDeselect(BaseEventData& data) override { DeselectEvent.Invoke(data); }
    void OnMove(AxisEventData& data) override { MoveEvent.Invoke(data); }
    void OnCancel(BaseEventData& data) override { CancelEvent.Invoke(data); }

    PointerEventDelegate BeginDragEvent;
    BaseEventDelegate CancelEvent;
    PointerEventDelegate DragEvent;
    PointerEventDelegate DropEvent;
    PointerEventDelegate EndDragEvent;
    PointerEventDelegate PointerClickEvent;
    PointerEventDelegate PointerDownEvent;
    PointerEventDelegate PointerEnterEvent;
    PointerEventDelegate PointerExitEvent;
    PointerEventDelegate PointerUpEvent;
    BaseEventDelegate SelectEvent;
    BaseEventDelegate DeselectEvent;
    BaseEventDelegate UpdateSelectedEvent;
    AxisEventDelegate MoveEvent;
};

/// Lets a touch through the object that caught it: the event is handed on to the one object next below the pointer.
/// A pass that comes back to the same component, whose object lies below, stops there.
class PassEvent : public Behaviour, public IEventHandler {
    VELLUM_CLASS(PassEvent, Behaviour)
public:
    /// Does nothing while this component is passing already.
    void PassEventDown(PointerEventData& data, EventTriggerType kind);

protected:
    PassEvent() = default;

    /// As a submit, then as a click, so that a button below fires on both.
    void PassClickDown(PointerEventData& data);

private:
    /// One for all: a nested pass reuses it only after the outer one has found its target.
    static inline std::vector<RaycastResult> results;
    bool passing = false;
};

class PassPointerClickEvent final : public PassEvent {
    VELLUM_CLASS(PassPointerClickEvent, PassEvent)
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& data) override { PassClickDown(data); }
};

class PassPointerDownEvent final : public PassEvent {
    VELLUM_CLASS(PassPointerDownEvent, PassEvent)
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerDown}; }
    void OnPointerDown(PointerEventData& data) override { PassEventDown(data, EventTriggerType::PointerDown); }
};

class PassPointerUpEvent final : public PassEvent {
    VELLUM_CLASS(PassPointerUpEvent, PassEvent)
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerUp}; }
    void OnPointerUp(PointerEventData& data) override { PassEventDown(data, EventTriggerType::PointerUp); }
};

}  // namespace Lightfoot::Korbelt
