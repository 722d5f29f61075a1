/*
 * Drives an effect's particles, animators and clip players through one state machine, and holds
 * objects to a target's pose or direction. Play only marks the effect Pending; LateUpdate advances
 * the timer, starts the components after the delay, calls Stop at the duration and raises
 * FinishEvent after the fade-out. A looping effect keeps playing until Stop is called. The
 * component lists are gathered at first use and shared by the operations.
 */
#include "client/korbelt/effects/effect_control.h"

#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/animation.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot::Korbelt {
namespace {

/// The state of the clip player's default clip, which alone follows the effect's speed.
AnimationState* FindDefaultState(Animation& animation) {
    const Handle<AnimationClip>& clip = animation.GetClip();
    return clip ? animation.FindState(clip->GetName()) : nullptr;
}

void SetDefaultStateSpeed(Animation& animation, float speed) {
    if (AnimationState* state = FindDefaultState(animation)) {
        state->speed = speed;
    }
}

// Switching off and on also revives a component that Stop had disabled.
void Restart(Behaviour& behaviour) {
    behaviour.SetEnabled(false);
    behaviour.SetEnabled(true);
}

/// Takes the listeners first, so that those they add for the next time stay.
void RaiseOnce(Event<>& event) {
    // A listener that calls WaitFinsh or WaitFadout clears and refills the fresh event, not the
    // one being invoked.
    const Event<> taken = std::exchange(event, {});
    taken.Invoke();
}

}  // namespace

void EffectControl::Awake() {
    Reset();
}

void EffectControl::OnDestroy() {
    FadeoutEvent.Clear();
    FinishEvent.Clear();
}

void EffectControl::Play() {
    if (state == PlayState::Playing) {
        // Cutting off a running effect raises FadeoutEvent, but Pending then replaces Fadeouting,
        // so FinishEvent waits for the new run to end.
        Stop();
    }
    state = PlayState::Pending;
}

void EffectControl::Pause() {
    if (state != PlayState::Playing) {
        return;
    }
    FillCaches();
    for (const Handle<ParticleSystem>& system : particleSystems) {
        system->Pause();
    }
    for (const Handle<Animator>& animator : animators) {
        animator->speed = 0.0f;
    }
    for (const Handle<Animation>& animation : animations) {
        SetDefaultStateSpeed(*animation, 0.0f);
    }
    state = PlayState::Pausing;
}

void EffectControl::Resume() {
    if (state != PlayState::Pausing) {
        return;
    }
    FillCaches();
    for (const Handle<ParticleSystem>& system : particleSystems) {
        system->Play();
    }
    for (const Handle<Animator>& animator : animators) {
        // Pause left playbackSpeed untouched when it zeroed the components, so the speed can be
        // restored from it.
        animator->speed = playbackSpeed;
    }
    for (const Handle<Animation>& animation : animations) {
        SetDefaultStateSpeed(*animation, playbackSpeed);
    }
    state = PlayState::Playing;
}

void EffectControl::Stop() {
    if (state == PlayState::Stopping) {
        return;
    }
    // Set before the listeners run, so a Play or Reset called from one of them is not overwritten.
    // The timer is not moved: stopping at 2 with a duration of 5 and a fade-out of 1 still
    // finishes at 6.
    state = PlayState::Fadeouting;
    FillCaches();
    for (const Handle<ParticleSystem>& system : particleSystems) {
        system->Stop(ParticleStopBehavior::StopEmitting);
    }
    for (const Handle<Animator>& animator : animators) {
        animator->SetEnabled(false);
    }
    for (const Handle<Animation>& animation : animations) {
        // Players that start by themselves are disabled here because StartComponents restarts them
        // by enabling; the others are paired with Stop and Play.
        if (animation->playAutomatically) {
            animation->SetEnabled(false);
        } else {
            animation->Stop();
        }
    }
    RaiseOnce(FadeoutEvent);
}

// Drops pending callbacks without calling them, so register new ones after it. The components
// themselves are not touched.
void EffectControl::Reset() {
    state = PlayState::Stopping;
    timer = 0.0f;
    FinishEvent.Clear();
    FadeoutEvent.Clear();
}

void EffectControl::WaitFinsh(Callback callback) {
    FinishEvent.Clear();
    FinishEvent.Add(std::move(callback));
}

void EffectControl::WaitFadout(Callback callback) {
    FadeoutEvent.Clear();
    FadeoutEvent.Add(std::move(callback));
}

void EffectControl::SetPlaybackSpeed(float value) {
    playbackSpeed = value;
    FillCaches();
    ApplySpeed(value);
}

const std::vector<Handle<ParticleSystem>>& EffectControl::GetParticleSystems() {
    FillCaches();
    return particleSystems;
}

const std::vector<Handle<Animator>>& EffectControl::GetAnimators() {
    FillCaches();
    return animators;
}

const std::vector<Handle<Animation>>& EffectControl::GetAnimations() {
    FillCaches();
    return animations;
}

void EffectControl::FillCaches() {
    if (hasCaches) {
        return;
    }
    // The tree is searched once, so children added later are not driven by this effect.
    hasCaches = true;
    const GameObject& object = *GetGameObject();
    particleSystems = object.GetComponentsInChildren<ParticleSystem>(/*includeInactive=*/true);
    animators = object.GetComponentsInChildren<Animator>(/*includeInactive=*/true);
    animations = object.GetComponentsInChildren<Animation>(/*includeInactive=*/true);
    // Replaces the speeds the components came with, even when playbackSpeed is still 1.
    ApplySpeed(playbackSpeed);
}

void EffectControl::ApplySpeed(float speed) {
    for (const Handle<ParticleSystem>& system : particleSystems) {
        system->main.simulationSpeed = speed;
    }
    for (const Handle<Animator>& animator : animators) {
        animator->speed = speed;
    }
    for (const Handle<Animation>& animation : animations) {
        SetDefaultStateSpeed(*animation, speed);
    }
}

void EffectControl::StartComponents() {
    FillCaches();
    for (const Handle<ParticleSystem>& system : particleSystems) {
        system->Play();
    }
    for (const Handle<Animator>& animator : animators) {
        Restart(*animator);
    }
    for (const Handle<Animation>& animation : animations) {
        if (animation->playAutomatically) {
            Restart(*animation);
        } else {
            animation->Stop();
            animation->Play();
        }
    }
}

void EffectControl::LateUpdate() {
    if (state == PlayState::Pausing || state == PlayState::Stopping) {
        return;
    }
    // The timer runs in effect time: at speed 2, a duration of 5 passes in 2.5 seconds. The delay
    // counts on the same timer, so a delay of 1 leaves 4 of those 5 for playing.
    timer += Time::GetDeltaTime() * playbackSpeed;
    if (state == PlayState::Pending && timer >= delay) {
        StartComponents();
        state = PlayState::Playing;
    }
    if (!looping && state == PlayState::Playing) {
        if (timer < duration) {
            return;
        }
        Stop();
    }
    // The state is tested afresh because a FadeoutEvent listener may have changed it. One step can
    // pass through several states, even to the finish when fadeout is 0.
    if (state == PlayState::Fadeouting && timer >= duration + fadeout) {
        // Stopping is set before the event, so a listener may call Play to start again.
        state = PlayState::Stopping;
        RaiseOnce(FinishEvent);
    }
}

void EffectControl::Fields(FieldArchive& archive) {
    archive.Value("looping", looping);
    archive.Value("noScalable", noScalable);
    archive.Value("delay", delay);
    archive.Value("duration", duration);
    archive.Value("fadeout", fadeout);
}

void FollowConstraint::LateUpdate() {
    if (!target) {
        return;
    }
    // The offset is turned by the target's rotation, so it swings round with the target. The extra
    // rotation multiplies on the right, which applies it in the target's own axes.
    const Quaternion targetRotation = target->GetRotation();
    GetTransform()->SetPositionAndRotation(target->GetPosition() + targetRotation * offset,
                                           targetRotation * Quaternion::Euler(rotation));
}

void FollowConstraint::Fields(FieldArchive& archive) {
    archive.Value("target", target);
    archive.Value("offset", offset);
    archive.Value("rotation", rotation);
}

void LookAtConstraint::LateUpdate() {
    if (target) {
        GetTransform()->LookAt(target->GetPosition());
    }
}

void LookAtConstraint::Fields(FieldArchive& archive) {
    archive.Value("target", target);
}

}  // namespace Lightfoot::Korbelt
