/*
 * Lets code that holds only an animator listen to its events and look up its clips. The event
 * helpers find or add the dispatcher component on the animator's object and pass the call on to
 * its table. Those listeners hear animator actions only while no global dispatch callback is set,
 * since that callback takes the events instead.
 */
#include "client/korbelt/animator_extensions.h"

#include "engine/animation/animator/animator.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {

SignalHandle AnimatorExtensions::ListenEvent(Animator& animator, const std::string& eventName,
                                             AnimatorEventTable::Listener callback) {
    return GetOrAddDispatcher(animator).ListenEvent(eventName, std::move(callback));
}

Wait AnimatorExtensions::WaitEvent(Animator& animator, const std::string& eventName) {
    return GetOrAddDispatcher(animator).WaitEvent(eventName);
}

void AnimatorExtensions::WaitEvent(Animator& animator, const std::string& eventName,
                                   AnimatorEventTable::Listener callback) {
    GetOrAddDispatcher(animator).WaitEvent(eventName, std::move(callback));
}

Handle<AnimationClip> AnimatorExtensions::GetAnimationClip(const Animator& animator, std::string_view name) {
    const Handle<RuntimeAnimatorController>& controller = animator.GetRuntimeAnimatorController();
    if (!controller) {
        return {};
    }
    // Asked before the plain search, because the name given is that of the base's clip and the
    // replacement may be called something else.
    if (const auto* override = controller->As<AnimatorOverrideController>()) {
        return override->GetClip(name);
    }
    for (const Handle<AnimationClip>& clip : controller->GetAnimationClips()) {
        // Empty entries are skipped, and the first of several clips with the same name wins.
        if (clip && clip->GetName() == name) {
            return clip;
        }
    }
    return {};
}

AnimatorEventDispatcher& AnimatorExtensions::GetOrAddDispatcher(Animator& animator) {
    // Nothing is saved at run time, so the dispatcher needs no mark that keeps it out of a saved scene.
    return *animator.GetGameObject()->GetOrAddComponent<AnimatorEventDispatcher>();
}

}  // namespace Lightfoot::Korbelt
