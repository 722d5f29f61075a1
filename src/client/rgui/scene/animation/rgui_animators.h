#pragma once

#include "client/korbelt/animator_events.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// Holds the listeners of the animator on its node. They are dropped when the node is released.
class RGUIAnimatorEventDispatcher final : public RGUICom, public Korbelt::AnimatorEventTable {};

/// While RGUI runs, sends every animator event to the dispatcher of the animator's node, or nowhere.
class RGUIAnimators {
public:
    static void Initialize();
    static void OnGameStop();

    /// The dispatcher that the animator's events go to, which is added if it is missing: the node's while RGUI is on,
    /// and then null for an object without a node, and otherwise the object's own.
    static Korbelt::AnimatorEventTable* GetOrAddDispatcher(const Animator& animator);
};

}  // namespace Lightfoot
