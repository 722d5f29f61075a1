#pragma once

#include <functional>
#include <vector>

#include "base/enum_names.h"
#include "base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class Animation;
class Animator;
class ParticleSystem;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// Plays the particle systems, animators and clip players of an effect's tree together: waits for its delay, runs
/// for its duration unless it loops, then gives the particles already out its fade-out time to die. Projectiles and
/// triggers replay it with Reset then Play, since Play alone does not rewind the timer. Its step runs after all
/// updates. Main thread only.
class EffectControl final : public Behaviour {
    VELLUM_CLASS(EffectControl, Behaviour)
public:
    LIGHTFOOT_MEMBER_ENUM(PlayState, int, Stopping = 0, Pending = 1, Playing = 2, Pausing = 3, Fadeouting = 4);

    using Callback = std::function<void()>;

    void Play();
    void Pause();
    void Resume();
    void Stop();
    void Reset();

    /// Each replaces every earlier callback of its event by this one.
    void WaitFinsh(Callback callback);
    void WaitFadout(Callback callback);

    bool IsNoScalable() const { return noScalable; }
    bool IsLooping() const { return looping; }
    void SetLooping(bool value) { looping = value; }
    bool IsPaused() const { return state == PlayState::Pausing; }
    bool IsStopped() const { return state == PlayState::Stopping; }
    PlayState GetState() const { return state; }
    float GetTimer() const { return timer; }
    float GetDuration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    float GetFadeout() const { return fadeout; }
    void SetFadeout(float value) { fadeout = value; }
    float GetPlaybackSpeed() const { return playbackSpeed; }
    void SetPlaybackSpeed(float value);

    // The components of the tree, inactive ones included, as they were at the first of these calls.
    const std::vector<Handle<ParticleSystem>>& GetParticleSystems();
    const std::vector<Handle<Animator>>& GetAnimators();
    const std::vector<Handle<Animation>>& GetAnimations();

    /// Raised as the effect stops, and as it has finished fading out.
    Event<> FadeoutEvent;
    Event<> FinishEvent;

    bool looping = false;
    bool noScalable = false;
    float delay = 0.0f;
    float duration = 5.0f;
    float fadeout = 1.0f;

private:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Fields(FieldArchive& archive) override;

    void StartComponents();
    void FillCaches();
    void ApplySpeed(float speed);

    PlayState state = PlayState::Stopping;
    float timer = 0.0f;
    float playbackSpeed = 1.0f;
    bool hasCaches = false;
    std::vector<Handle<ParticleSystem>> particleSystems;
    std::vector<Handle<Animator>> animators;
    std::vector<Handle<Animation>> animations;
};

/// Keeps its object at a target's pose, moved by an offset and turned by angles in the target's own axes.
class FollowConstraint final : public Behaviour {
    VELLUM_CLASS(FollowConstraint, Behaviour)
public:
    Handle<Transform> target;
    Vector3 offset;
    /// Euler angles in degrees.
    Vector3 rotation;

private:
    void LateUpdate() override;
    void Fields(FieldArchive& archive) override;
};

/// Keeps its object's forward axis on a target, with the world's up.
class LookAtConstraint final : public Behaviour {
    VELLUM_CLASS(LookAtConstraint, Behaviour)
public:
    Handle<Transform> target;

private:
    void LateUpdate() override;
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot::Korbelt
