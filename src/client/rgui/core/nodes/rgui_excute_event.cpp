/*
 * Tells the event system which components handle an event, by way of the object's node.
 */
#include "client/rgui/core/nodes/rgui_excute_event.h"

#include "client/rgui/core/nodes/rgui_node_tree.h"

namespace Lightfoot {

void RGUIExcuteEvent::Install() {
    static RGUIExcuteEvent provider;
    ExecuteEvents::SetRGUIExecuteEvent(&provider);
}

void RGUIExcuteEvent::GetEventList(GameObject& target, EventTriggerType kind, std::vector<IEventHandler*>& results) {
    const RGUINode* node = RGUINodeTree::GetNodeInGo(&target);
    // Without an active node, results stays as it came; otherwise handlers are appended and
    // earlier entries are kept.
    if (!node || !node->IsActive()) {
        return;
    }
    for (RGUICom* com : node->comBlock->GetComs()) {
        if (com->isEnabled && com->GetHandledEvents().Contains(kind)) {
            results.push_back(com);
        }
    }
}

}  // namespace Lightfoot
