#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator/state_machine_behaviour.h"
#include "engine/animation/clips/animation_clip.h"

// What an animator controller holds. The members after each gap are worked out from the names as it loads.

namespace Vellum {

LIGHTFOOT_ENUM(AnimatorControllerParameterType, uint8_t, Float = 1, Int = 3, Bool = 4, Trigger = 9);
LIGHTFOOT_ENUM(AnimatorConditionMode, uint8_t, If, IfNot, Greater, Less, Equals, NotEqual);

/// The CRC-32 by which states and parameters are named.
int HashAnimatorName(std::string_view name);

/// A value that transitions test. A trigger is a flag that the transition which uses it clears.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    double defaultValue = 0.0;

    int nameHash = 0;
};

/// A test of one parameter.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    double threshold = 0.0;

    int parameterIndex = 0;
};

/// A way to another state, taken when all its conditions hold and, if it has one, its exit time has come.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    /// In passes of the state that is left; negative for none. Below 1 it comes in every pass of a looping clip.
    float exitTime = -1.0f;
    /// Of the cross-fade, in seconds.
    float duration = 0.0f;

    int destinationIndex = 0;
};

/// One clip, and the ways on from it.
struct AnimatorState {
    std::string name;
    Handle<AnimationClip> clip;
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
    std::vector<Handle<StateMachineBehaviour>> behaviours;

    int shortNameHash = 0;
    int fullPathHash = 0;
    /// The place of its first behaviour among those of the whole graph.
    int firstBehaviour = 0;
};

/// States of which one plays at a time, the first to begin with. A layer overrides those before it by its weight.
struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    std::vector<AnimatorState> states;
    /// Tried before the current state's own, and during cross-fades too. They never lead from a state to itself.
    std::vector<AnimatorTransition> anyStateTransitions;

    /// By either of its hashes; -1 when there is none.
    int FindState(int hash) const;
};

/// The parameters and layers of a controller.
struct StateGraph {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorLayer> layers;

    /// -1 when there is none.
    int FindParameter(int nameHash) const;

    /// Works out hashes and indices. Returns what is wrong, if a name leads nowhere or a layer has no states.
    std::string Link();
};

void Fields(FieldArchive& archive, StateGraph& graph);

}  // namespace Vellum
