#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator/animator.h"
#include "engine/animation/animator/state_machine_behaviour.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot::Korbelt {

/// Resets triggers as its state is entered and left. The names become hashes at the first use.
class AnimatorResetBehaviour final : public StateMachineBehaviour {
    VELLUM_CLASS(AnimatorResetBehaviour, StateMachineBehaviour)
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

    /// Emptied as they are turned into keys.
    std::vector<std::string> enterResets;
    std::vector<std::string> exitResets;
    std::vector<int> enterResetKeys;
    std::vector<int> exitResetKeys;

private:
    void Fields(FieldArchive& archive) override;
};

/// Writes a fixed set of parameter values into an animator once, in the first frame in which it is ready.
class AnimatorParameterGroup final : public Behaviour {
    VELLUM_CLASS(AnimatorParameterGroup, Behaviour)
public:
    struct Parameter {
        /// For the author only: the hash is what is written.
        std::string Name;
        int ID = 0;
        AnimatorControllerParameterType ParameterType = AnimatorControllerParameterType::Float;
        bool BooleanValue = false;
        int IntegerValue = 0;
        float FloatValue = 0.0f;
    };

    const Handle<Animator>& GetAnimator() const { return animator; }
    void SetParameters();

    Handle<Animator> animator;
    bool activeOnInitialize = true;
    std::vector<Parameter> parameters;

private:
    void Start() override;
    void Fields(FieldArchive& archive) override;
    Routine SetWhenInitialized();
};

/// Keeps the parameters of the animator on its object, and the state of each layer, while the object is disabled: the
/// animator starts over when it is enabled, and this puts them back.
class PreserveAnimatorOnDisable final : public Behaviour {
    VELLUM_CLASS(PreserveAnimatorOnDisable, Behaviour)
public:
    struct AnimParam {
        AnimatorControllerParameterType Type = AnimatorControllerParameterType::Float;
        int NameHash = 0;
        /// The value of a float, bool or int; none for a trigger.
        std::optional<double> Data;
    };

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<Animator> animator;
    std::vector<AnimParam> parameters;
    std::vector<int> layerState;
};

}  // namespace Lightfoot::Korbelt
