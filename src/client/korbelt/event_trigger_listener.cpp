/*
 * Hands an event on to the object below the pointer, with a flag in the component that cuts short
 * a pass which comes back round to it.
 */
#include "client/korbelt/event_trigger_listener.h"

#include "base/scope_exit.h"
#include "engine/ui/events/execute_events.h"

namespace Lightfoot::Korbelt {

void PassEvent::PassEventDown(PointerEventData& data, EventTriggerType kind) {
    if (std::exchange(passing, true)) {
        return;
    }
    // Clears the flag even when a handler below throws, so that the next event can pass.
    const ScopeExit end([this] { passing = false; });
    ExecuteEvents::ExecuteOnNextBelow(kind, data, results);
}

void PassEvent::PassClickDown(PointerEventData& data) {
    PassEventDown(data, EventTriggerType::Submit);
    PassEventDown(data, EventTriggerType::PointerClick);
}

}  // namespace Lightfoot::Korbelt
