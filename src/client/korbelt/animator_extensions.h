#pragma once

#include <string>
#include <string_view>

#include "client/korbelt/animator_events.h"

namespace Vellum {
class AnimationClip;
class Animator;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// The library's additions to the engine's animator. The event helpers reach the AnimatorEventDispatcher on the
/// animator's object, which they add when it has none. Main thread only.
class AnimatorExtensions {
public:
    static SignalHandle ListenEvent(Animator& animator, const std::string& eventName,
                                    AnimatorEventTable::Listener callback);

    /// For a routine: over at the next coming of the event.
    static Wait WaitEvent(Animator& animator, const std::string& eventName);

    /// Calls back at the next coming of the event only.
    static void WaitEvent(Animator& animator, const std::string& eventName, AnimatorEventTable::Listener callback);

    /// The clip of that exact name that the animator's controller plays; with an override controller, the clip that
    /// stands in for its base's clip of that name. Empty without a controller or such a clip.
    static Handle<AnimationClip> GetAnimationClip(const Animator& animator, std::string_view name);

private:
    static AnimatorEventDispatcher& GetOrAddDispatcher(Animator& animator);
};

}  // namespace Lightfoot::Korbelt
