#include "engine/animation/animator/state_graph.h"

#include <algorithm>

#include "base/digest.h"
#include "base/format.h"
#include "engine/scene/field_archive.h"

namespace Vellum {
namespace {

template <class Element, class Test>
int IndexWhere(const std::vector<Element>& elements, Test test) {
    const auto found = std::ranges::find_if(elements, test);
    return found == elements.end() ? -1 : static_cast<int>(found - elements.begin());
}

void LinkTransitions(const StateGraph& graph, const AnimatorLayer& layer, std::vector<AnimatorTransition>& transitions,
                     std::string& fault) {
    for (AnimatorTransition& transition : transitions) {
        transition.destinationIndex = layer.FindState(HashAnimatorName(transition.destination));
        if (transition.destinationIndex < 0) {
            fault = Format("\"{0}\" has no state \"{1}\"", layer.name, transition.destination);
        }
        for (AnimatorCondition& condition : transition.conditions) {
            condition.parameterIndex = graph.FindParameter(HashAnimatorName(condition.parameter));
            if (condition.parameterIndex < 0) {
                fault = Format("\"{0}\" tests the unknown parameter \"{1}\"", layer.name, condition.parameter);
            }
        }
    }
}

}  // namespace

std::string StateGraph::Link() {
    std::string fault;
    for (AnimatorControllerParameter& parameter : parameters) {
        parameter.nameHash = HashAnimatorName(parameter.name);
    }
    int behaviourCount = 0;
    for (AnimatorLayer& layer : layers) {
        if (layer.states.empty()) {
            fault = Format("\"{0}\" has no states", layer.name);
        }
        for (AnimatorState& state : layer.states) {
            state.shortNameHash = HashAnimatorName(state.name);
            state.fullPathHash = HashAnimatorName(layer.name + "." + state.name);
            state.firstBehaviour = behaviourCount;
            behaviourCount += CountOf(state.behaviours);
        }
        LinkTransitions(*this, layer, layer.anyStateTransitions, fault);
        for (AnimatorState& state : layer.states) {
            LinkTransitions(*this, layer, state.transitions, fault);
        }
    }
    return fault;
}

int HashAnimatorName(std::string_view name) {
    return static_cast<int>(Crc32(AsBytes(name)));
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = HashAnimatorName(name);
    return hash == shortNameHash || hash == fullPathHash;
}

int AnimatorLayer::FindState(int hash) const {
    return IndexWhere(states,
                      [&](const auto& state) { return state.shortNameHash == hash || state.fullPathHash == hash; });
}

int StateGraph::FindParameter(int nameHash) const {
    return IndexWhere(parameters, [&](const auto& parameter) { return parameter.nameHash == nameHash; });
}

void Fields(FieldArchive& archive, AnimatorControllerParameter& parameter) {
    archive.Value("name", parameter.name);
    archive.Value("type", parameter.type);
    archive.Value("default", parameter.defaultValue);
}

void Fields(FieldArchive& archive, AnimatorCondition& condition) {
    archive.Value("parameter", condition.parameter);
    archive.Value("mode", condition.mode);
    archive.Value("threshold", condition.threshold);
}

void Fields(FieldArchive& archive, AnimatorTransition& transition) {
    archive.Value("to", transition.destination);
    archive.Value("conditions", transition.conditions);
    archive.Value("exitTime", transition.exitTime);
    archive.Value("duration", transition.duration);
}

void Fields(FieldArchive& archive, AnimatorState& state) {
    archive.Value("name", state.name);
    archive.Value("clip", state.clip);
    archive.Value("speed", state.speed);
    archive.Value("transitions", state.transitions);
    archive.Value("behaviours", state.behaviours);
}

void Fields(FieldArchive& archive, AnimatorLayer& layer) {
    archive.Value("name", layer.name);
    archive.Value("weight", layer.weight);
    archive.Value("states", layer.states);
    archive.Value("anyStateTransitions", layer.anyStateTransitions);
}

void Fields(FieldArchive& archive, StateGraph& graph) {
    archive.Value("parameters", graph.parameters);
    archive.Value("layers", graph.layers);
    if (const std::string fault = archive.IsLoading() ? graph.Link() : ""; !fault.empty()) {
        archive.Fail("layers", fault);
    }
}

}  // namespace Vellum
