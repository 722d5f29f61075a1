/*
 * Sorts a load priority into one of five budget groups by testing it against upper bounds, two of
 * which change while a full-screen view is open.
 */
#include "client/assets/pools/budget_group.h"

#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {

LimitCountGroup GetBudgetGroup(LoadPriority priority) {
    const bool isInFullScreenView = WebGLGameEngineEvent::isInFullScreenView;
    if (priority <= LoadPriority::Steal) {
        return LimitCountGroup::Steal;
    }
    // The first bound that holds decides, so the order of the tests matters.
    if (priority <= (isInFullScreenView ? LoadPriority::SceneActorHigh : LoadPriority::Low)) {
        return LimitCountGroup::Low;
    }
    if (priority <= LoadPriority::ActorAnimationClip) {
        return LimitCountGroup::Middle;
    }
    if (priority <= (isInFullScreenView ? LoadPriority::High : LoadPriority::RenderSync)) {
        return LimitCountGroup::High;
    }
    return LimitCountGroup::Sync;
}

}  // namespace Lightfoot
