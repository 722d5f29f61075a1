#pragma once

#include <functional>
#include <vector>

#include "engine/ui/events/event_handler.h"

namespace Vellum {

/// Supplies handlers that are not engine components. They are called before an object's own.
class IRGUIExecuteEvent {
public:
    virtual ~IRGUIExecuteEvent() = default;

    /// Appends the object's handlers; those that do not handle the kind are passed over. Their memory must outlast the
    /// delivery.
    virtual void GetEventList(GameObject& target, EventTriggerType kind, std::vector<IEventHandler*>& results) = 0;
};

/// Delivers events to the handlers of active objects. A handler that throws is logged and the others are still called.
class ExecuteEvents {
public:
    using ClickTracker = std::function<void(const Handle<GameObject>&)>;

    /// To all the target's handlers of that kind. Returns whether it has any. Throws when the kind needs richer data.
    static bool Execute(const Handle<GameObject>& target, EventTriggerType kind, PointerEventData& data);
    static bool Execute(const Handle<GameObject>& target, EventTriggerType kind, AxisEventData& data);
    static bool Execute(const Handle<GameObject>& target, EventTriggerType kind, BaseEventData& data);

    /// The nearest of the object and its ancestors that has a handler of that kind.
    static Handle<GameObject> GetEventHandler(const Handle<GameObject>& start, EventTriggerType kind);

    /// Executes on that object, and returns it.
    static Handle<GameObject> ExecuteHierarchy(const Handle<GameObject>& start, EventTriggerType kind,
                                               PointerEventData& data);

    /// Raycasts again at the pointer, into `results`, and executes on the foremost hit that is not the object the
    /// pointer is over: the object below, to which a pass-through hands the event on. Returns whether there was one.
    static bool ExecuteOnNextBelow(EventTriggerType kind, PointerEventData& data, std::vector<RaycastResult>& results);

    /// The provider must last until it is replaced or the engine stops. Null removes it.
    static void SetRGUIExecuteEvent(IRGUIExecuteEvent* provider);

    /// The tracker is told of the clicked object before each delivery of a click.
    static void SetTrackClickActoin(ClickTracker tracker);

    static void Stop();
};

}  // namespace Vellum
