#pragma once

#include <list>
#include <string>
#include <vector>

#include "base/routine.h"
#include "client/shell/events/signal.h"
#include "client/shell/objects/asset_id.h"
#include "engine/animation/animator/animator.h"
#include "engine/math/animation_curve.h"

namespace Lightfoot {

namespace Korbelt {
class AnimatorEventDispatcher;
class EffectControl;
class Footprint;
}  // namespace Korbelt

class ActorTriggers;

/// Whom an actor aims at when one of its events arrives.
class IActorTarget {
public:
    virtual Handle<Transform> GetTarget() const = 0;

protected:
    ~IActorTarget() = default;
};

/// Acts on one animator event of its actor, by name, at once or after a delay. Its owner lives as long as it does.
class ActorTriggerBase {
public:
    virtual ~ActorTriggerBase() = default;

    /// Listens on the actor's dispatcher, whose object is the source of every action.
    virtual void Init(ActorTriggers& owner, Korbelt::AnimatorEventDispatcher& dispatcher, IActorTarget& actorTarget);

    /// Stops listening, as the owner goes.
    virtual void Dispose() { signalHandle.Dispose(); }

    /// Each frame; the work is UpdateTrigger's, and only while enabled.
    virtual void Update();
    virtual void UpdateTrigger() {}
    virtual void OnEventTriggered(const Handle<Transform>& source, const Handle<Transform>& eventTarget,
                                  const AnimatorStateInfo& info) = 0;

    void SetEnalbed(bool value) { enabled = value; }
    bool IsEnabled() const { return enabled; }

    /// The target is asked for at the event, and a delayed action keeps it.
    void OnAnimatorEvent(const std::string& param, const AnimatorStateInfo& info);

    std::string eventName;
    std::string btnName;
    float delay = 0.0f;
    bool enabled = true;

protected:
    /// Drops the action when the actor has gone or was switched off in the meantime.
    Routine DelayTrigger(Handle<Transform> source, Handle<Transform> eventTarget, AnimatorStateInfo info);

    Korbelt::SignalHandle signalHandle;
    Handle<Transform> transform;
    IActorTarget* target = nullptr;
    ActorTriggers* actorTriggers = nullptr;
};

/// Slows the whole game down for a moment: the global time scale, which all actors share.
class ActorTriggerHalt final : public ActorTriggerBase {
public:
    void UpdateTrigger() override;
    void OnEventTriggered(const Handle<Transform>&, const Handle<Transform>&, const AnimatorStateInfo&) override;

    /// Back to the normal scale.
    void Reset();

    float haltTime = 0.0f;
    float slowDown = 0.0f;

private:
    float leftTime = -1.0f;
};

/// The sound of a foot that touches the ground.
class ActorTriggerFootstep final : public ActorTriggerBase {
public:
    void OnEventTriggered(const Handle<Transform>& source, const Handle<Transform>&, const AnimatorStateInfo&) override;

    Handle<Transform> footNode;
    Handle<Korbelt::Footprint> footprint;
    Handle<Korbelt::EffectControl> footsetpDust;
    AssetID audioAsset;
};

/// The settings of an effect at an event; the effects are stopped by `stopEvent`.
class ActorTriggerEffect final : public ActorTriggerBase {
public:
    void Init(ActorTriggers& owner, Korbelt::AnimatorEventDispatcher& dispatcher, IActorTarget& actorTarget) override;
    void Dispose() override;
    void OnEventTriggered(const Handle<Transform>&, const Handle<Transform>&, const AnimatorStateInfo&) override {}
    void StopEffects();

    AssetID effectAsset;
    bool playAtTarget = false;
    bool isAttach = false;
    bool isRotation = false;
    bool playAtPos = false;
    Handle<Transform> referenceNode;
    std::string stopEvent;

private:
    Korbelt::SignalHandle stopHandle;
    std::list<Handle<Korbelt::EffectControl>> effects;
};

/// The settings of a sound at an event.
class ActorTriggerSound final : public ActorTriggerBase {
public:
    void OnEventTriggered(const Handle<Transform>&, const Handle<Transform>&, const AnimatorStateInfo&) override {}

    AssetID audioAsset;
    int curSoundCount = 0;
};

/// The settings of a camera shake at an event.
class ActorTriggerCameraShake final : public ActorTriggerBase {
public:
    ActorTriggerCameraShake();
    void OnEventTriggered(const Handle<Transform>&, const Handle<Transform>&, const AnimatorStateInfo&) override {}

    float duration = 0.25f;
    Vector3 intensity{0.0f, 0.25f, 0.25f};
    AnimationCurve damper;
};

/// The settings of a change of the camera's field of view at an event.
class ActorTriggerCameraFOV final : public ActorTriggerBase {
public:
    void OnEventTriggered(const Handle<Transform>&, const Handle<Transform>&, const AnimatorStateInfo&) override {}

    float filedOfView = -5.0f;
    float duration = 0.5f;
};

/// The triggers of an actor, kind by kind, and the switches that turn each kind on and off. The events come from the
/// actor's dispatcher, and so only while RGUI is off.
class ActorTriggers final : public Behaviour, public IActorTarget {
    VELLUM_CLASS(ActorTriggers, Behaviour)
public:
    Handle<Transform> GetTarget() const override { return Target; }
    void SetTarget(const Handle<Transform>& value) { Target = value; }

    // Writing a new value sets `enabled` of every trigger of that kind.
    bool GetEnableEffect() const { return enableEffect; }
    void SetEnableEffect(bool value);
    bool GetEnableHalt() const { return enableHalt; }
    void SetEnableHalt(bool value);
    bool GetEnableCameraShake() const { return enableCameraShake; }
    void SetEnableCameraShake(bool value);
    bool GetEnableCameraFOV() const { return enableCamera; }
    void SetEnableCameraFOV(bool value);
    bool GetEnableFootsteps() const { return enableFootsteps; }
    void SetEnableFootsteps(bool value);
    /// Writing has no effect.
    bool GetEnableSceneFade() const { return enableSceneFade; }

    void StopEffects();

    std::vector<ActorTriggerEffect> effects;
    std::vector<ActorTriggerHalt> halts;
    std::vector<ActorTriggerSound> sounds;
    std::vector<ActorTriggerCameraShake> cameraShakes;
    std::vector<ActorTriggerCameraFOV> cameraFOVs;
    std::vector<ActorTriggerFootstep> footsteps;

private:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    /// Calls `visit` with every trigger, in the order in which they are set up.
    template <class Visit>
    void ForEachTrigger(Visit visit);

    bool enableEffect = true;
    bool enableHalt = true;
    bool enableCameraShake = true;
    bool enableCamera = true;
    bool enableSceneFade = true;
    bool enableFootsteps = true;
    Handle<Animator> animator;
    Handle<Transform> Target;
};

}  // namespace Lightfoot
