#pragma once

#include "engine/assets/asset.h"

namespace Vellum {

class Animator;

/// A state of an animator's layer at one moment. All zero when there is no such state.
struct AnimatorStateInfo {
    /// Of the state's name, and of "Layer.State".
    int shortNameHash = 0;
    int fullPathHash = 0;
    /// The clip's, in seconds; 1 for a state without one.
    float length = 0.0f;
    float speed = 0.0f;
    /// The passes played so far. It grows past 1, whether the clip loops or not.
    float normalizedTime = 0.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

/// Code that a controller carries on a state. Every animator works with copies of its own, which last as long as it
/// keeps the controller. The calls come in the animator's update, once its layers have moved and before it poses.
class StateMachineBehaviour : public Asset {
    VELLUM_CLASS(StateMachineBehaviour, Asset)
public:
    /// As the transition to the state starts.
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

    /// In every update from then on, the one that enters too.
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

    /// As the transition from the state ends or is cut short.
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

protected:
    StateMachineBehaviour() = default;
};

}  // namespace Vellum
