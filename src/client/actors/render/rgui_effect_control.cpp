/*
 * Runs an effect as a small state machine on one timer. Play only marks it as pending;
 * OnLateUpdate advances the timer, starts the parts after the delay, stops them at the duration
 * and calls back once the fade-out time is over. The particle systems, animators and clip players
 * are gathered on first need by GetParts and shared by all the steps. Reset returns the state and
 * timer to the beginning and drops the callback without calling it.
 */
#include "client/actors/render/rgui_effect_control.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

/// The state of the clip that the player starts with, if it has one.
AnimationState* FindDefaultState(Animation& animation) {
    // Null without a default clip, and also when no state holds that clip; SetSpeed then leaves
    // the player alone.
    if (!animation.GetClip()) {
        return nullptr;
    }
    for (AnimationState& state : animation.GetStates()) {
        if (state.clip == animation.GetClip()) {
            return &state;
        }
    }
    return nullptr;
}

}  // namespace

void Fields(RGUIArchive& archive, EffectControlItem& item) {
    archive.Value("looping", item.looping);
    archive.Value("noScalable", item.noScalable);
    archive.Value("delay", item.delay);
    archive.Value("duration", item.duration);
    archive.Value("fadeout", item.fadeout);
}

void RGUIEffectControl::ReadInPool(int index) {
    const EffectControlItem& item = GetItem<EffectControlItem>(index);
    looping = item.looping;
    noScalable = item.noScalable;
    delay = item.delay;
    duration = item.duration;
    fadeout = item.fadeout;
}

void RGUIEffectControl::GetInspectorInfo(EffectControlItem& item) const {
    item = {.looping = looping, .noScalable = noScalable, .delay = delay, .duration = duration, .fadeout = fadeout};
}

void RGUIEffectControl::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this, 1);
}
void RGUIEffectControl::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

RGUIEffectControl::Parts& RGUIEffectControl::GetParts() {
    // Gathered once and kept, so parts added under the node afterwards are not controlled.
    if (!parts) {
        const Handle<GameObject> object = GetGameObject();
        parts = Parts{
            .particleSystems = object->GetComponentsInChildren<ParticleSystem>(true),
            .animators = object->GetComponentsInChildren<Animator>(true),
            .animations = object->GetComponentsInChildren<Animation>(true),
        };
        for (const Handle<ParticleSystem>& system : parts->particleSystems) {
            system->main.simulationSpeed = playbackSpeed;
        }
        // Has to follow the assignment above, since SetSpeed reads `parts` directly.
        SetSpeed(playbackSpeed);
    }
    return *parts;
}

void RGUIEffectControl::SetSpeed(float speed) {
    for (const Handle<Animator>& animator : parts->animators) {
        animator->speed = speed;
    }
    for (const Handle<Animation>& animation : parts->animations) {
        // This local hides the member `state`, so the play state is not touched here.
        if (AnimationState* state = FindDefaultState(*animation)) {
            state->speed = speed;
        }
    }
}

void RGUIEffectControl::Play() {
    // A playing effect is stopped first so that its parts begin anew. The timer runs on, so if it
    // is already past `delay`, the next late update starts the effect again.
    if (state == PlayState::Playing) {
        Stop();
    }
    state = PlayState::Pending;
}

void RGUIEffectControl::Stop() {
    // An effect that is idle or finished stays so; otherwise it would fade out and report an end.
    // A pending one does go through the fade-out and calls back.
    if (state == PlayState::Stopping) {
        return;
    }
    state = PlayState::Fadeouting;
    Parts& effect = GetParts();
    for (const Handle<ParticleSystem>& system : effect.particleSystems) {
        system->Stop(ParticleStopBehavior::StopEmitting);
    }
    for (const Handle<Animator>& animator : effect.animators) {
        animator->SetEnabled(false);
    }
    for (const Handle<Animation>& animation : effect.animations) {
        // Start brings an automatic player back by switching it off and on. The others stay
        // enabled, because Start calls Play on them.
        if (animation->playAutomatically) {
            animation->SetEnabled(false);
        } else {
            animation->Stop();
        }
    }
}

void RGUIEffectControl::Pause() {
    // Only a playing effect can be paused; a pending one keeps counting towards its start. While
    // paused, OnLateUpdate returns before the timer, so the pause does not use up the duration.
    if (state != PlayState::Playing) {
        return;
    }
    for (const Handle<ParticleSystem>& system : GetParts().particleSystems) {
        system->Pause();
    }
    SetSpeed(0.0f);
    state = PlayState::Pausing;
}

void RGUIEffectControl::Resume() {
    if (state != PlayState::Pausing) {
        return;
    }
    for (const Handle<ParticleSystem>& system : GetParts().particleSystems) {
        system->Play();
    }
    SetSpeed(playbackSpeed);
    state = PlayState::Playing;
}

void RGUIEffectControl::Reset() {
    // Changes only the bookkeeping: particle systems, animators and clips are left as they are.
    // Call Stop first if they should end.
    state = PlayState::Stopping;
    timer = 0.0f;
    FinishEvent = nullptr;
}

void RGUIEffectControl::Start() {
    Parts& effect = GetParts();
    for (const Handle<ParticleSystem>& system : effect.particleSystems) {
        system->Play();
    }
    // Switching them off and on again starts them from the beginning.
    for (const Handle<Animator>& animator : effect.animators) {
        animator->SetEnabled(false);
        animator->SetEnabled(true);
    }
    for (const Handle<Animation>& animation : effect.animations) {
        if (animation->playAutomatically) {
            animation->SetEnabled(false);
            animation->SetEnabled(true);
        } else {
            animation->Stop();
            animation->Play();
        }
    }
    state = PlayState::Playing;
}

void RGUIEffectControl::OnLateUpdate() {
    if (state == PlayState::Pausing || state == PlayState::Stopping) {
        return;
    }
    // One timer serves all limits, so the delay is part of the duration. From 0, with delay 1,
    // duration 5 and fadeout 1, the effect starts at 1, stops at 5 and finishes at 6.
    timer += Time::GetDeltaTime() * playbackSpeed;
    if (state == PlayState::Pending && timer >= delay) {
        Start();
    }
    if (!looping && state == PlayState::Playing) {
        if (timer < duration) {
            return;
        }
        Stop();
    }
    // Not an else branch: with a fadeout of 0 the effect stops and finishes in the same step. The
    // limit counts from timer 0, not from the call of Stop, so with the numbers above an effect
    // stopped at 2 still finishes at 6.
    if (state == PlayState::Fadeouting && timer >= duration + fadeout) {
        state = PlayState::Stopping;
        // The state is set and the callback moved out before the call, so the callback may play
        // the effect again or register a new callback without losing either.
        if (std::function<void()> finished = std::exchange(FinishEvent, nullptr)) {
            finished();
        }
    }
}

}  // namespace Lightfoot
