#pragma once

#include "engine/ui/events/execute_events.h"

namespace Lightfoot {

/// Offers the event system the enabled components of an active node, in their order.
class RGUIExcuteEvent final : public IRGUIExecuteEvent {
public:
    /// Makes the one instance the event system's provider.
    static void Install();

    void GetEventList(GameObject& target, EventTriggerType kind, std::vector<IEventHandler*>& results) override;
};

}  // namespace Lightfoot
