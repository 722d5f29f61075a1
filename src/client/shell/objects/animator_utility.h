#pragma once

#include <string_view>

#include "base/handle.h"

namespace Vellum {
class Animator;
class RuntimeAnimatorController;
}  // namespace Vellum

namespace Lightfoot {

/// Animator calls for scripts, which do nothing, or give 0, for a missing animator, state or parameter.
class AnimatorUtility {
public:
    static int GetStringId(std::string_view name);
    static bool IsExistsState(Animator& animator, int stateId);
    static bool HasState(Animator& animator, int layer, int stateId);

    static void CrossFadeInFixedTime(const Handle<Animator>& animator, std::string_view stateName,
                                     float fixedTransitionDuration);
    /// `value` is the normalised time to start from.
    static void Play(const Handle<Animator>& animator, std::string_view stateName, int layer, int value);
    /// Of the first layer that holds the state.
    static void SetLayerWeight(const Handle<Animator>& animator, std::string_view stateName, float value);

    static float GetFloat(const Handle<Animator>& animator, std::string_view name);
    static bool GetBool(const Handle<Animator>& animator, std::string_view name);
    static int GetInteger(const Handle<Animator>& animator, std::string_view name);
    static void SetFloat(const Handle<Animator>& animator, std::string_view name, float value);
    static void SetBool(const Handle<Animator>& animator, std::string_view name, bool value);
    static void SetInteger(const Handle<Animator>& animator, std::string_view name, int value);
    static void SetTrigger(const Handle<Animator>& animator, std::string_view name);
    static void ResetTrigger(const Handle<Animator>& animator, std::string_view name);

    /// Gives the base of the animator's override controller. False when it has none, and while the cache of
    /// parameters is full.
    static bool TryGetAnimatorSharedController(Animator& animator, Handle<RuntimeAnimatorController>& shared);

    /// Animators that share a base controller share the answer.
    static bool IsExistsParameter(Animator& animator, const Handle<RuntimeAnimatorController>& shared, int id);
};

}  // namespace Lightfoot
