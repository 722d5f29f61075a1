/*
 * Sets up a graphic as a pointer target, and hands a click on to what lies beneath its receiver.
 */
#include "client/rgui/scene/utility/rgui_overlays.h"

#include "base/scope_exit.h"
#include "engine/ui/events/execute_events.h"

namespace Lightfoot {

void RGUIUIBlock::OnAwakeInNodeTree() {
    RGUIGraphic::OnAwakeInNodeTree();
    raycastTarget = true;
}

void RGUIPassPointerClickEvent::OnPointerClick(PointerEventData& pointer) {
    // The events sent below may lead back to this component. The flag makes such a nested click
    // return at once instead of passing itself on without end.
    if (std::exchange(passing, true)) {
        return;
    }
    const ScopeExit end([this] { passing = false; });
    PassEventDown(pointer, EventTriggerType::Submit);
    PassEventDown(pointer, EventTriggerType::PointerClick);
}

void RGUIPassPointerClickEvent::PassEventDown(PointerEventData& pointer, EventTriggerType kind) {
    std::vector<RaycastResult> results;
    ExecuteEvents::ExecuteOnNextBelow(kind, pointer, results);
}

}  // namespace Lightfoot
