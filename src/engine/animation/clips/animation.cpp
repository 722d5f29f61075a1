#include "engine/animation/clips/animation.h"

#include <algorithm>

#include "engine/animation/running_list.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

RunningList<Animation> players;

}  // namespace

void Fields(FieldArchive& archive, AnimationState& state) {
    archive.Value("name", state.name);
    archive.Value("clip", state.clip);
    archive.Value("speed", state.speed);
}

void Animation::AddClip(const Handle<AnimationClip>& clip, std::string_view stateName) {
    if (!clip) {
        return;
    }
    if (AnimationState* state = FindState(stateName)) {
        state->clip = clip;
    } else {
        states.push_back({std::string(stateName), clip});
    }
}

void Animation::RemoveClip(const Handle<AnimationClip>& clip) {
    for (int index = CountOf(states) - 1; index >= 0; --index) {
        if (states[index].clip != clip) {
            continue;
        }
        states.erase(states.begin() + index);
        if (playingIndex == index) {
            Stop();
        } else if (playingIndex > index) {
            --playingIndex;
        }
    }
}

Handle<AnimationClip> Animation::GetClip(std::string_view stateName) {
    const AnimationState* state = FindState(stateName);
    return state ? state->clip : nullptr;
}

std::span<AnimationState> Animation::GetStates() {
    CompleteStates();
    return states;
}

AnimationState* Animation::FindState(std::string_view stateName) {
    CompleteStates();
    const auto found = std::ranges::find(states, stateName, &AnimationState::name);
    return found == states.end() ? nullptr : &*found;
}

/// Names authored states after their clips, which are not loaded yet with the fields, and gives the default clip one.
void Animation::CompleteStates() {
    for (AnimationState& state : states) {
        if (state.name.empty() && state.clip) {
            state.name = state.clip->GetName();
        }
    }
    if (defaultClip && std::ranges::find(states, defaultClip, &AnimationState::clip) == states.end()) {
        states.push_back({defaultClip->GetName(), defaultClip});
    }
}

bool Animation::Play() {
    CompleteStates();
    return defaultClip && Begin(&*std::ranges::find(states, defaultClip, &AnimationState::clip));
}

bool Animation::Play(std::string_view stateName) {
    return Begin(FindState(stateName));
}

bool Animation::Begin(const AnimationState* state) {
    if (!state || !state->clip) {
        return false;
    }
    const auto index = static_cast<int>(state - states.data());
    if (std::exchange(playingIndex, index) != index) {
        passes = state->speed < 0.0f ? 1.0 : 0.0;
    }
    return true;
}

void Animation::UpdateAll() {
    players.ForEach([](Animation& player) { player.Advance(Time::GetDeltaTime()); });
}

void Animation::Advance(float deltaTime) {
    AnimationClip* clip = IsPlaying() ? states[playingIndex].clip.Get() : nullptr;
    if (!clip) {
        Stop();
        return;
    }
    const double before = passes;
    const double step = deltaTime * states[playingIndex].speed / clip->GetPassSeconds();
    passes += std::isfinite(step) ? step : 0.0;
    const bool hasEnded = !clip->IsLooping() && (step < 0.0 ? passes <= 0.0 : passes >= 1.0);
    if (hasEnded) {
        Stop();
    }
    std::vector<AnimationEvent> events;
    clip->CollectEvents(before, passes, events);

    const Handle<GameObject> object = GetGameObject();
    Transform& root = *GetTransform();
    // The last pose stays for good, so it is put on even when nobody looks.
    if (hasEnded || cullingType == AnimationCullingType::AlwaysAnimate || visibility.IsSeen(root)) {
        const ClipSample sample{clip, clip->GetTimeAfter(passes)};
        rig.Begin(root);
        rig.Blend({&sample, 1}, 1.0f);
        rig.Apply(Rig::Dropped::Stays);
    }
    SendAnimationEvents(object, events);
}

void Animation::OnEnable() {
    players.Add(*this);
    visibility.Reset();
    if (playAutomatically && !IsPlaying()) {
        Play();
    }
}

void Animation::OnDisable() {
    players.Remove(*this);
    Stop();
}

void Animation::Fields(FieldArchive& archive) {
    archive.Value("clip", defaultClip);
    archive.Value("states", states);
    archive.Value("playAutomatically", playAutomatically);
    archive.Value("cullingType", cullingType);
}

}  // namespace Vellum
