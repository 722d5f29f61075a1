/*
 * Turns named animator events into actions of an actor: time halts, footstep sounds and the
 * stopping of effects. ActorTriggers.Awake subscribes each trigger to the object's dispatcher; an
 * arriving event goes through OnAnimatorEvent, which calls OnEventTriggered directly or by way of
 * DelayTrigger. Update drives the countdown of the halts, and OnDestroy ends the subscriptions.
 * The triggers lie by value in the owner's lists while their subscriptions hold their addresses,
 * so those lists must not grow, shrink or be reordered between Awake and OnDestroy.
 */
#include "client/actors/animation/actor_triggers.h"

#include "client/korbelt/animator_events.h"
#include "client/korbelt/audio/audio_manager.h"
#include "client/korbelt/effects/effect_control.h"
#include "client/korbelt/scene/footprints.h"
#include "client/shell/timing/korbelt_scheduler.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr float kNormalTimeScale = 1.0f;

// A template, since each list holds its own trigger type by value and cannot be passed as a list
// of the base.
template <class Trigger>
void SetEnabledOfAll(std::vector<Trigger>& triggers, bool value) {
    for (Trigger& trigger : triggers) {
        trigger.SetEnalbed(value);
    }
}

// The part common to all kinds, which each Fields below calls before its own values.
void BaseFields(FieldArchive& archive, ActorTriggerBase& trigger) {
    archive.Value("eventName", trigger.eventName);
    archive.Value("btnName", trigger.btnName);
    archive.Value("delay", trigger.delay);
    archive.Value("enabled", trigger.enabled);
}

}  // namespace

static void Fields(FieldArchive& archive, ActorTriggerHalt& trigger) {
    BaseFields(archive, trigger);
    archive.Value("haltTime", trigger.haltTime);
    archive.Value("slowDown", trigger.slowDown);
}

static void Fields(FieldArchive& archive, ActorTriggerFootstep& trigger) {
    BaseFields(archive, trigger);
    archive.Value("footNode", trigger.footNode);
    archive.Value("footprint", trigger.footprint);
    archive.Value("footsetpDust", trigger.footsetpDust);
    archive.Value("audioAsset", trigger.audioAsset);
}

static void Fields(FieldArchive& archive, ActorTriggerEffect& trigger) {
    BaseFields(archive, trigger);
    archive.Value("effectAsset", trigger.effectAsset);
    archive.Value("playAtTarget", trigger.playAtTarget);
    archive.Value("isAttach", trigger.isAttach);
    archive.Value("isRotation", trigger.isRotation);
    archive.Value("playAtPos", trigger.playAtPos);
    archive.Value("referenceNode", trigger.referenceNode);
    archive.Value("stopEvent", trigger.stopEvent);
}

static void Fields(FieldArchive& archive, ActorTriggerSound& trigger) {
    BaseFields(archive, trigger);
    archive.Value("audioAsset", trigger.audioAsset);
    archive.Value("curSoundCount", trigger.curSoundCount);
}

static void Fields(FieldArchive& archive, ActorTriggerCameraShake& trigger) {
    BaseFields(archive, trigger);
    archive.Value("duration", trigger.duration);
    archive.Value("intensity", trigger.intensity);
    archive.Value("damper", trigger.damper);
}

static void Fields(FieldArchive& archive, ActorTriggerCameraFOV& trigger) {
    BaseFields(archive, trigger);
    archive.Value("filedOfView", trigger.filedOfView);
    archive.Value("duration", trigger.duration);
}

void ActorTriggerBase::Init(ActorTriggers& owner, Korbelt::AnimatorEventDispatcher& dispatcher,
                            IActorTarget& actorTarget) {
    // Owner and target are plain pointers, not owned; ActorTriggers passes itself as both.
    actorTriggers = &owner;
    transform = dispatcher.GetTransform();
    target = &actorTarget;
    signalHandle = dispatcher.ListenEvent(
        eventName, [this](const std::string& param, const AnimatorStateInfo& info) { OnAnimatorEvent(param, info); });
}

void ActorTriggerBase::Update() {
    if (enabled) {
        UpdateTrigger();
    }
}

void ActorTriggerBase::OnAnimatorEvent(const std::string&, const AnimatorStateInfo& info) {
    // The switch is read when the event arrives. Turning the trigger off during the delay does not
    // cancel an action already waiting.
    if (!enabled) {
        return;
    }
    const Handle<Transform> source = transform;
    const Handle<Transform> eventTarget = target->GetTarget();
    if (delay <= 0.0f) {
        OnEventTriggered(source, eventTarget, info);
    } else {
        Korbelt::Scheduler::RunCoroutine(DelayTrigger(source, eventTarget, info));
    }
}

// The parameters are values because the references given to OnAnimatorEvent may be gone when the
// wait ends.
Routine ActorTriggerBase::DelayTrigger(Handle<Transform> source, Handle<Transform> eventTarget,
                                       AnimatorStateInfo info) {
    // The trigger lives in its owner, which may be destroyed on its own while its actor stays.
    const Handle<ActorTriggers> owner = actorTriggers;
    // Copied to a local so that the test after the wait reads nothing of the trigger itself, which
    // is touched only once its owner is known to exist.
    const Handle<Transform> actor = transform;
    co_await Wait::Seconds(delay);
    if (owner && actor && actor->GetGameObject()->IsActiveInHierarchy()) {
        OnEventTriggered(source, eventTarget, info);
    }
}

void ActorTriggerHalt::OnEventTriggered(const Handle<Transform>&, const Handle<Transform>&, const AnimatorStateInfo&) {
    if (haltTime > 0.0f) {
        // A new event restarts the countdown and does not add to it: with 0.1 s left of a 0.2 s
        // halt, it is back at 0.2 s. A haltTime of zero or less leaves the time scale alone.
        leftTime = haltTime;
        Time::SetTimeScale(slowDown);
    }
}

void ActorTriggerHalt::UpdateTrigger() {
    if (leftTime > 0.0f) {
        // Unscaled time, because a slowDown of 0 makes the scaled step 0 and the halt would never
        // end. A haltTime of 0.1 s at 0.04 s a frame leaves 0.06, 0.02 and then -0.02, which
        // resets on the third frame.
        leftTime -= Time::GetUnscaledDeltaTime();
        if (leftTime <= 0.0f) {
            Reset();
        }
    }
}

void ActorTriggerHalt::Reset() {
    Time::SetTimeScale(kNormalTimeScale);
    // Any value not above zero means idle to UpdateTrigger.
    leftTime = -1.0f;
}

void ActorTriggerFootstep::OnEventTriggered(const Handle<Transform>& source, const Handle<Transform>&,
                                            const AnimatorStateInfo&) {
    if (!audioAsset.IsEmpty()) {
        // Without a foot node the sound plays at the dispatcher's transform.
        Korbelt::AudioManager::PlayAndForget(audioAsset, footNode ? footNode : source);
    }
}

void ActorTriggerEffect::Init(ActorTriggers& owner, Korbelt::AnimatorEventDispatcher& dispatcher,
                              IActorTarget& actorTarget) {
    ActorTriggerBase::Init(owner, dispatcher, actorTarget);
    // A second subscription beside the base's. It does not look at enabled, so a trigger that is
    // switched off still obeys its stop event.
    stopHandle =
        dispatcher.ListenEvent(stopEvent, [this](const std::string&, const AnimatorStateInfo&) { StopEffects(); });
}

// Both subscriptions capture this trigger, so both have to end before it goes.
void ActorTriggerEffect::Dispose() {
    ActorTriggerBase::Dispose();
    stopHandle.Dispose();
}

void ActorTriggerEffect::StopEffects() {
    for (const Handle<Korbelt::EffectControl>& effect : effects) {
        // A handle may be null by now, as an effect can be destroyed before it is stopped.
        if (effect) {
            effect->Stop();
        }
    }
}

// The default curve falls evenly from 1 at time 0 to 0 at time 1, so it gives 0.5 halfway.
ActorTriggerCameraShake::ActorTriggerCameraShake() : damper(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)) {}

void ActorTriggers::Fields(FieldArchive& archive) {
    archive.Value("effects", effects);
    archive.Value("halts", halts);
    archive.Value("sounds", sounds);
    archive.Value("cameraShakes", cameraShakes);
    archive.Value("cameraFOVs", cameraFOVs);
    archive.Value("footsteps", footsteps);
    archive.Value("enableEffect", enableEffect);
    archive.Value("enableHalt", enableHalt);
    archive.Value("enableCameraShake", enableCameraShake);
    archive.Value("enableCamera", enableCamera);
    archive.Value("enableSceneFade", enableSceneFade);
    archive.Value("enableFootsteps", enableFootsteps);
}

// Hands each trigger over with a pointer to the owner's switch that governs it at set-up, or null
// where the trigger's stored enabled value stands.
template <class Visit>
void ActorTriggers::ForEachTrigger(Visit visit) {
    const auto visitAll = [&](auto& triggers, const bool* switchedBy) {
        for (auto& trigger : triggers) {
            visit(trigger, switchedBy);
        }
    };
    visitAll(effects, nullptr);
    visitAll(halts, &enableHalt);
    visitAll(sounds, nullptr);
    visitAll(cameraShakes, &enableCameraShake);
    visitAll(cameraFOVs, &enableCamera);
    visitAll(footsteps, nullptr);
}

void ActorTriggers::Awake() {
    animator = GetGameObject()->GetComponent<Animator>();
    // Added if missing, so the dereference always has a dispatcher.
    Korbelt::AnimatorEventDispatcher& dispatcher =
        *GetGameObject()->GetOrAddComponent<Korbelt::AnimatorEventDispatcher>();
    // Effect, sound and footstep triggers keep their own switches.
    ForEachTrigger([&](ActorTriggerBase& trigger, const bool* switchedBy) {
        trigger.Init(*this, dispatcher, *this);
        // Overrides the stored value of the trigger: with enableHalt false, a halt saved as
        // enabled is off from the start.
        if (switchedBy) {
            trigger.SetEnalbed(*switchedBy);
        }
    });
}

void ActorTriggers::OnDestroy() {
    // The dispatcher is a separate component and may live on, so it must not keep callbacks into
    // triggers that are about to be destroyed.
    ForEachTrigger([](ActorTriggerBase& trigger, const bool*) { trigger.Dispose(); });
}

void ActorTriggers::Update() {
    // Only halts count down in their step, so the lists' order at set-up serves here too.
    ForEachTrigger([](ActorTriggerBase& trigger, const bool*) { trigger.Update(); });
}

void ActorTriggers::OnDisable() {
    // The time scale is global and would keep its slowed value if the countdown stopped partway
    // through a halt.
    for (ActorTriggerHalt& halt : halts) {
        halt.Reset();
    }
}

void ActorTriggers::SetEnableEffect(bool value) {
    // Only a change reaches the triggers. With the switch on and one effect disabled by itself,
    // writing true again leaves that one off, while false and then true turns it on with the rest.
    // The setters below work alike.
    if (std::exchange(enableEffect, value) != value) {
        SetEnabledOfAll(effects, value);
    }
}

void ActorTriggers::SetEnableHalt(bool value) {
    if (std::exchange(enableHalt, value) != value) {
        SetEnabledOfAll(halts, value);
    }
}

void ActorTriggers::SetEnableCameraShake(bool value) {
    if (std::exchange(enableCameraShake, value) != value) {
        SetEnabledOfAll(cameraShakes, value);
    }
}

void ActorTriggers::SetEnableCameraFOV(bool value) {
    if (std::exchange(enableCamera, value) != value) {
        SetEnabledOfAll(cameraFOVs, value);
    }
}

void ActorTriggers::SetEnableFootsteps(bool value) {
    if (std::exchange(enableFootsteps, value) != value) {
        SetEnabledOfAll(footsteps, value);
    }
}

void ActorTriggers::StopEffects() {
    for (ActorTriggerEffect& effect : effects) {
        effect.StopEffects();
    }
}

}  // namespace Lightfoot
