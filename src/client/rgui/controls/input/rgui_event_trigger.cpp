/*
 * Runs the entries that match an event's kind, in list order.
 */
#include "client/rgui/controls/input/rgui_event_trigger.h"

namespace Lightfoot {

void RGUIEventTrigger::Execute(EventTriggerType id, const EventData& data) {
    const size_t count = triggers.size();
    // The smaller count leaves out entries added by callbacks and stays in range after removals.
    // The shared_ptr copy keeps a running entry alive if its callback drops it.
    for (size_t index = 0; index < std::min(count, triggers.size()); ++index) {
        if (const std::shared_ptr<Entry> entry = triggers[index]; entry && entry->eventID == id) {
            entry->callback.Invoke(data);
        }
    }
}

void RGUIEventTriggerListener::Release() {
    ClearKindEvents();
    triggers.clear();
}

}  // namespace Lightfoot
