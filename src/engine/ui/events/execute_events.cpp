/*
 * Finds the handlers of an object for a kind of event and calls the matching method on each that
 * is still listening. The Execute overloads wrap their data in EventArguments and meet in Deliver,
 * which picks the method from a table, collects the receivers and calls them one by one.
 * GetEventHandler uses the same search to climb the ancestors, so an object counts as a handler
 * there by the same test as in a delivery. The provider and the click tracker are shared by all
 * deliveries until Stop drops them.
 */
#include "engine/ui/events/execute_events.h"

#include "base/errors.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/ui/events/event_system.h"

namespace Vellum {
namespace {

// Not owned, and null while no provider is set.
IRGUIExecuteEvent* handlerProvider = nullptr;
ExecuteEvents::ClickTracker trackClickAction;

/// The data of one event, seen as each of the classes that it is.
struct EventArguments {
    // Always there, whereas the two pointers below are null unless the data is of that class.
    BaseEventData& base;
    PointerEventData* pointer = nullptr;
    AxisEventData* axis = nullptr;
};

/// The one method of a handler that receives a kind of event.
struct HandlerMethod {
    // One of the three pointers is set in each entry of the table, and which one it is tells
    // Deliver what data the kind needs.
    void (IEventHandler::*onPointer)(PointerEventData&) = nullptr;
    void (IEventHandler::*onBase)(BaseEventData&) = nullptr;
    void (IEventHandler::*onAxis)(AxisEventData&) = nullptr;
};

/// In the order of EventTriggerType.
constexpr auto kMethods = std::to_array<HandlerMethod>({
    {.onPointer = &IEventHandler::OnPointerEnter},
    {.onPointer = &IEventHandler::OnPointerExit},
    {.onPointer = &IEventHandler::OnPointerDown},
    {.onPointer = &IEventHandler::OnPointerUp},
    {.onPointer = &IEventHandler::OnPointerClick},
    {.onPointer = &IEventHandler::OnDrag},
    {.onPointer = &IEventHandler::OnDrop},
    {.onPointer = &IEventHandler::OnScroll},
    {.onBase = &IEventHandler::OnUpdateSelected},
    {.onBase = &IEventHandler::OnSelect},
    {.onBase = &IEventHandler::OnDeselect},
    {.onAxis = &IEventHandler::OnMove},
    {.onPointer = &IEventHandler::OnInitializePotentialDrag},
    {.onPointer = &IEventHandler::OnBeginDrag},
    {.onPointer = &IEventHandler::OnEndDrag},
    {.onBase = &IEventHandler::OnSubmit},
    {.onBase = &IEventHandler::OnCancel},
});

struct Receiver {
    IEventHandler* handler = nullptr;
    /// Empty for a provided handler.
    Handle<Behaviour> behaviour;

    // An empty handle means a provided handler, which answers for itself. A handle that was set
    // but whose behaviour is gone is not empty, yet tests false, so the handler pointer is not
    // touched after its object has been released.
    bool IsListening() const {
        return (behaviour.IsEmpty() || (behaviour && behaviour->IsActiveAndEnabled())) && handler->IsReceivingEvents();
    }
};

// Lists the provided handlers first and then the behaviours in component order, which is also the
// order of the calls. A missing or inactive target has no receivers.
std::vector<Receiver> FindReceivers(const Handle<GameObject>& target, EventTriggerType kind) {
    std::vector<Receiver> receivers;
    if (!target || !target->IsActiveInHierarchy()) {
        return receivers;
    }
    const auto consider = [&](const Receiver& receiver) {
        if (receiver.handler && receiver.handler->GetHandledEvents().Contains(kind) && receiver.IsListening()) {
            receivers.push_back(receiver);
        }
    };
    if (handlerProvider) {
        std::vector<IEventHandler*> provided;
        handlerProvider->GetEventList(*target, kind, provided);
        for (IEventHandler* handler : provided) {
            consider({handler, {}});
        }
    }
    for (Component* component : target->GetComponentList()) {
        if (Behaviour* behaviour = component->As<Behaviour>()) {
            // The cast gives null for a behaviour that does not implement the interface, and
            // `consider` drops it.
            consider({dynamic_cast<IEventHandler*>(behaviour), behaviour});
        }
    }
    return receivers;
}

void Call(IEventHandler& handler, const HandlerMethod& method, const EventArguments& arguments) {
    if (method.onPointer) {
        (handler.*method.onPointer)(*arguments.pointer);
    } else if (method.onAxis) {
        (handler.*method.onAxis)(*arguments.axis);
    } else {
        (handler.*method.onBase)(arguments.base);
    }
}

bool Deliver(const Handle<GameObject>& target, EventTriggerType kind, const EventArguments& arguments) {
    // The kind is the index: Scroll has the value 7 and finds OnScroll in the eighth entry. A new
    // kind therefore needs an entry at the same place, and a value past the end throws.
    const HandlerMethod& method = kMethods.at(ToUnderlying(kind));
    // A kind that takes base data accepts any data, so Submit may be sent with a pointer's. Move
    // sent with a pointer's data fails here, before any handler is called.
    Require(method.onBase || (method.onPointer && arguments.pointer) || (method.onAxis && arguments.axis),
            "The event's data does not suit its kind");

    // The list is complete before the first call, so handlers may add or remove components without
    // disturbing the loop.
    const std::vector<Receiver> receivers = FindReceivers(target, kind);
    for (const Receiver& receiver : receivers) {
        if (kind == EventTriggerType::PointerClick && trackClickAction && receiver.IsListening()) {
            // Runs a copy of the tracker, since the tracker may replace itself through
            // SetTrackClickActoin while it is running.
            GuardedCall([&, track = trackClickAction] { track(arguments.pointer->pointerClick); });
        }
        // Asked again after the tracker, which may have switched the receiver off.
        if (receiver.IsListening()) {
            GuardedCall([&] { Call(*receiver.handler, method, arguments); }, receiver.behaviour.Get());
        }
    }
    // Tells whether receivers were found, even if an earlier one switched the others off before
    // their turn.
    return !receivers.empty();
}

}  // namespace

bool ExecuteEvents::Execute(const Handle<GameObject>& target, EventTriggerType kind, PointerEventData& data) {
    return Deliver(target, kind, {.base = data, .pointer = &data});
}

bool ExecuteEvents::Execute(const Handle<GameObject>& target, EventTriggerType kind, AxisEventData& data) {
    return Deliver(target, kind, {.base = data, .axis = &data});
}

// Chosen by the declared type of the argument: axis data passed as a BaseEventData reference ends
// up here, and a Move is then refused.
bool ExecuteEvents::Execute(const Handle<GameObject>& target, EventTriggerType kind, BaseEventData& data) {
    return Deliver(target, kind, {.base = data});
}

Handle<GameObject> ExecuteEvents::GetEventHandler(const Handle<GameObject>& start, EventTriggerType kind) {
    for (Handle<Transform> node = start ? start->GetTransform() : nullptr; node; node = node->GetParent()) {
        // The climb stops at the first object with a listening handler. If a label has none for a
        // click but its parent has, the parent is returned and nothing above it is asked.
        if (!FindReceivers(node->GetGameObject(), kind).empty()) {
            return node->GetGameObject();
        }
    }
    return {};
}

Handle<GameObject> ExecuteEvents::ExecuteHierarchy(const Handle<GameObject>& start, EventTriggerType kind,
                                                   PointerEventData& data) {
    // The target is fixed before the delivery, so it is returned even if its handlers are gone
    // afterwards. Without a handler it is empty, and Execute does nothing.
    const Handle<GameObject> target = GetEventHandler(start, kind);
    Execute(target, kind, data);
    return target;
}

void ExecuteEvents::SetRGUIExecuteEvent(IRGUIExecuteEvent* provider) {
    handlerProvider = provider;
}

void ExecuteEvents::SetTrackClickActoin(ClickTracker tracker) {
    trackClickAction = std::move(tracker);
}

void ExecuteEvents::Stop() {
    handlerProvider = nullptr;
    trackClickAction = nullptr;
}

bool ExecuteEvents::ExecuteOnNextBelow(EventTriggerType kind, PointerEventData& data,
                                       std::vector<RaycastResult>& results) {
    results.clear();
    // Not forced, so a debug or swipe stop leaves the list empty and the result is false.
    EventSystem::RaycastAll(data, results);
    const Handle<GameObject> over = data.pointerCurrentRaycast.gameObject;
    const auto below = std::ranges::find_if(results, [&](const RaycastResult& hit) { return hit.gameObject != over; });
    if (below == results.end()) {
        return false;
    }
    // The execution may raycast into the same list, so the target is taken first.
    const Handle<GameObject> target = below->gameObject;
    // Goes to the hit object itself and not to its ancestors. The answer of Execute is dropped, so
    // the method returns true even when that object has no handler.
    Execute(target, kind, data);
    return true;
}

}  // namespace Vellum
