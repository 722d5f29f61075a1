#include "engine/animation/animator/state_machine.h"

#include <algorithm>
#include <array>

namespace Vellum {
namespace {

constexpr size_t kMaxPlaybacks = 4;

bool Holds(const AnimatorCondition& condition, double value) {
    // As floats, so that a parameter set to 0.1 is not greater than a threshold of 0.1.
    const auto number = static_cast<float>(value);
    const auto threshold = static_cast<float>(condition.threshold);
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value != 0.0;
        case AnimatorConditionMode::IfNot:
            return value == 0.0;
        case AnimatorConditionMode::Greater:
            return number > threshold;
        case AnimatorConditionMode::Less:
            return number < threshold;
        case AnimatorConditionMode::Equals:
            return value == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return value != condition.threshold;
    }
    return false;
}

/// A state that runs backwards counts its passes down from 0, but starts at its clip's end.
double ToClipPasses(const AnimatorState& state, double passes) {
    return state.speed < 0.0f ? passes + 1.0 : passes;
}

bool HasExitTimeCome(float exitTime, double before, double now, bool isLooping) {
    if (exitTime < 0.0f) {
        return true;
    }
    if (isLooping && exitTime < 1.0f) {
        return std::ceil(before - exitTime) + exitTime <= now;
    }
    return now >= exitTime;
}

}  // namespace

StateMachine::StateMachine(const Handle<RuntimeAnimatorController>& player)
    : controller(player), graph(player->GetGraph()) {
    for (const AnimatorLayer& layer : graph->layers) {
        for (const AnimatorState& state : layer.states) {
            for (const Handle<StateMachineBehaviour>& original : state.behaviours) {
                behaviours.push_back(original ? Object::Instantiate(original) : nullptr);
            }
        }
    }
    Restart();
}

void StateMachine::Restart() {
    parameters.clear();
    for (const AnimatorControllerParameter& parameter : graph->parameters) {
        parameters.push_back(parameter.defaultValue);
    }
    layerWeights.clear();
    for (const AnimatorLayer& layer : graph->layers) {
        layerWeights.push_back(layerWeights.empty() ? 1.0f : Clamp01(layer.weight));
    }
    playbacks.assign(graph->layers.size(), {Playback()});
    notices.clear();
    events.clear();
}

void StateMachine::Play(int layer, int state, std::optional<float> passes) {
    std::vector<Playback>& list = playbacks[layer];
    if (list.size() == 1 && list.back().state == state && !passes) {
        return;
    }
    list.push_back({.state = state, .passes = passes && std::isfinite(*passes) ? *passes : 0.0f});
    ExitAllButLast(layer);
}

void StateMachine::CrossFade(int layer, int state, float seconds) {
    if (!(seconds > 0.0f)) {
        Play(layer, state, 0.0f);
        return;
    }
    std::vector<Playback>& list = playbacks[layer];
    if (list.size() > 1) {
        Playback& cutShort = list[list.size() - 2];
        if (std::exchange(cutShort.isEntered, false)) {
            Notify(&StateMachineBehaviour::OnStateExit, layer, cutShort);
        }
    }
    if (list.size() == kMaxPlaybacks) {
        list.erase(list.begin());
    }
    list.push_back({.state = state, .fade = 0.0f, .fadeSeconds = seconds});
}

void StateMachine::ExitAllButLast(int layer) {
    std::vector<Playback>& list = playbacks[layer];
    for (const Playback& playback : std::span(list).first(list.size() - 1)) {
        if (playback.isEntered) {
            Notify(&StateMachineBehaviour::OnStateExit, layer, playback);
        }
    }
    list.erase(list.begin(), list.end() - 1);
}

void StateMachine::Advance(float seconds) {
    for (int layer = 0; layer < CountOf(playbacks); ++layer) {
        AdvanceLayer(layer, std::isfinite(seconds) ? seconds : 0.0f);
    }
}

void StateMachine::AdvanceLayer(int layer, float seconds) {
    std::vector<Playback>& list = playbacks[layer];
    const auto currentAndNext = [&] { return std::span(list).last(std::min<size_t>(list.size(), 2)); };
    const auto enterNewStates = [&] {
        for (Playback& playback : currentAndNext()) {
            if (!std::exchange(playback.isEntered, true)) {
                Notify(&StateMachineBehaviour::OnStateEnter, layer, playback);
            }
        }
    };

    enterNewStates();
    const double passesBefore = list.back().passes;
    for (Playback& playback : list) {
        Move(layer, playback, seconds);
    }
    if (list.size() > 1) {
        Playback& next = list.back();
        next.fade = Clamp01(next.fade + std::abs(seconds) / next.fadeSeconds);
        if (next.fade >= 1.0f) {
            ExitAllButLast(layer);
        }
    }
    TakeTransition(layer, passesBefore);
    enterNewStates();
    for (const Playback& playback : currentAndNext()) {
        Notify(&StateMachineBehaviour::OnStateUpdate, layer, playback);
    }
}

void StateMachine::Move(int layer, Playback& playback, float seconds) {
    const AnimationClip* clip = GetClip(layer, playback);
    const AnimatorState& state = GetState(layer, playback);
    const double before = playback.passes;
    playback.passes += double{seconds} * state.speed / (clip ? clip->GetPassSeconds() : 1.0f);
    if (clip && playback.isEntered && layerWeights[layer] > 0.0f) {
        clip->CollectEvents(ToClipPasses(state, before), ToClipPasses(state, playback.passes), events);
    }
}

void StateMachine::TakeTransition(int layer, double passesBefore) {
    const Playback& latest = playbacks[layer].back();
    const auto tryTaking = [&](const AnimatorTransition& transition) {
        if (!IsOpen(transition, layer, passesBefore)) {
            return false;
        }
        for (const AnimatorCondition& condition : transition.conditions) {
            if (graph->parameters[condition.parameterIndex].type == AnimatorControllerParameterType::Trigger) {
                parameters[condition.parameterIndex] = 0.0;
            }
        }
        CrossFade(layer, transition.destinationIndex, transition.duration);
        return true;
    };

    for (const AnimatorTransition& transition : graph->layers[layer].anyStateTransitions) {
        if (transition.destinationIndex != latest.state && tryTaking(transition)) {
            return;
        }
    }
    if (GetNext(layer)) {
        return;
    }
    for (const AnimatorTransition& transition : GetState(layer, latest).transitions) {
        if (tryTaking(transition)) {
            return;
        }
    }
}

bool StateMachine::IsOpen(const AnimatorTransition& transition, int layer, double passesBefore) const {
    const auto holds = [&](const AnimatorCondition& condition) {
        return Holds(condition, parameters[condition.parameterIndex]);
    };
    if (!std::ranges::all_of(transition.conditions, holds)) {
        return false;
    }
    const Playback& latest = playbacks[layer].back();
    const AnimationClip* clip = GetClip(layer, latest);
    return HasExitTimeCome(transition.exitTime, std::abs(passesBefore), std::abs(latest.passes),
                           clip && clip->IsLooping());
}

void StateMachine::Notify(decltype(StateNotice::call) call, int layer, const Playback& playback) {
    const AnimatorState& state = GetState(layer, playback);
    for (const auto& behaviour : std::span(behaviours).subspan(state.firstBehaviour, state.behaviours.size())) {
        notices.push_back({call, behaviour, Describe(layer, playback), layer});
    }
}

void StateMachine::BlendInto(Rig& rig) const {
    for (int layer = 0; layer < CountOf(playbacks); ++layer) {
        std::array<ClipSample, kMaxPlaybacks> samples;
        size_t count = 0;
        for (const Playback& playback : playbacks[layer]) {
            AnimationClip* clip = GetClip(layer, playback);
            const double passes = ToClipPasses(GetState(layer, playback), playback.passes);
            samples[count++] = {clip, clip ? clip->GetTimeAfter(passes) : 0.0f, playback.fade};
        }
        rig.Blend(std::span(samples).first(count), layerWeights[layer]);
    }
}

const StateMachine::Playback& StateMachine::GetCurrent(int layer) const {
    const std::vector<Playback>& list = playbacks[layer];
    return list.size() > 1 ? list[list.size() - 2] : list.back();
}

const StateMachine::Playback* StateMachine::GetNext(int layer) const {
    return playbacks[layer].size() > 1 ? &playbacks[layer].back() : nullptr;
}

AnimatorStateInfo StateMachine::Describe(int layer, const Playback& playback) const {
    const AnimatorState& state = GetState(layer, playback);
    const AnimationClip* clip = GetClip(layer, playback);
    return {.shortNameHash = state.shortNameHash,
            .fullPathHash = state.fullPathHash,
            .length = clip ? clip->GetPassSeconds() : 1.0f,
            .speed = state.speed,
            .normalizedTime = static_cast<float>(playback.passes),
            .loop = clip && clip->IsLooping()};
}

AnimationClip* StateMachine::GetClip(int layer, const Playback& playback) const {
    return controller->Substitute(GetState(layer, playback).clip);
}

const AnimatorState& StateMachine::GetState(int layer, const Playback& playback) const {
    return graph->layers[layer].states[playback.state];
}

}  // namespace Vellum
