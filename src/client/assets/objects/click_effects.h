#pragma once

#include <functional>

#include "client/assets/objects/game_objects.h"
#include "client/shell/events/signal.h"

namespace Vellum {
class Animator;
}

namespace Lightfoot {

/// The effects that an interface shows where a press lands: the templates "clickeffect1.prefab" to
/// "clickeffect3.prefab" of "misc/clickeffect" in turn, one alive at a time, each released when its animator raises
/// "exit". Its host asks for the next one and hands over what arrives, since only the host knows whether it is still
/// alive then. Main thread only.
class ClickEffectCycle {
public:
    using ExitListening = std::function<Korbelt::SignalHandle(Animator& animator)>;

    ClickEffectCycle() = default;
    ClickEffectCycle(const ClickEffectCycle&) = delete;
    ClickEffectCycle& operator=(const ClickEffectCycle&) = delete;

    /// Whether the left mouse button went down, or finger 0 began a touch, over the interface in this frame.
    static bool IsPressOverInterface();

    /// Releases the one shown, and asks for the next name from the object pool under the parent.
    void RequestNext(const Handle<Transform>& parent, GameObjects::Completion complete);

    /// Shows the effect that has arrived in place of any earlier one. The host subscribes the release to the "exit"
    /// event of its animator, through the dispatcher of its own kind; the subscription ends with the effect.
    void Adopt(const Handle<GameObject>& effect, const ExitListening& listenExit);

    /// Lets go of the effect shown and of its subscription.
    void Release();

    const Handle<GameObject>& GetShown() const { return effectObj; }

private:
    size_t index = 0;
    Handle<GameObject> effectObj;
    Korbelt::SignalHandle exitListener;
};

}  // namespace Lightfoot
