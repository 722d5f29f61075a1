#pragma once

#include <vector>

#include "base/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_handler.h"
#include "engine/ui/events/events_by_kind.h"

namespace Lightfoot::Korbelt {

/// Turns every event that reaches its object into a call of the callbacks subscribed to that kind. It takes every
/// kind, so none goes on to the parents; scroll, submit and a potential drag stop here unheard.
class EventTriggerListener final : public Behaviour, public EventsByKind<IEventHandler> {
    VELLUM_CLASS(EventTriggerListener, Behaviour)
public:
    EventKinds GetHandledEvents() const override { return EventKinds::All(); }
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
