#pragma once

#include <functional>
#include <optional>

#include "client/rgui/core/components/rgui_com.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/animation.h"
#include "engine/particles/particle_system.h"

namespace Lightfoot {

struct EffectControlItem {
    bool looping = false;
    /// Only shown by the inspector.
    bool noScalable = false;
    float delay = 0.0f;
    float duration = 5.0f;
    float fadeout = 1.0f;
};

void Fields(RGUIArchive& archive, EffectControlItem& item);

/// Plays an RGUI template's effect: the particle systems, animators and clip players under its node, inactive ones
/// too. It starts after `delay`, stops after `duration` unless it loops, and counts as finished `fadeout` later, when
/// it calls back. The timer is not reset by Play, only by Reset. Its step comes after the frame's updates.
class RGUIEffectControl final : public RGUICom {
public:
    LIGHTFOOT_MEMBER_ENUM(PlayState, int, Stopping, Pending, Playing, Pausing, Fadeouting);

    /// Replaces the callback of the end.
    void WaitFinsh(std::function<void()> callback) { FinishEvent = std::move(callback); }
    void Play();
    void Pause();
    void Resume();
    void Stop();
    void Reset();

    float GetDuration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    PlayState GetState() const { return state; }

    void GetInspectorInfo(EffectControlItem& item) const;

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override { Reset(); }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { FinishEvent = nullptr; }
    void OnLateUpdate() override;

private:
    struct Parts {
        std::vector<Handle<ParticleSystem>> particleSystems;
        std::vector<Handle<Animator>> animators;
        std::vector<Handle<Animation>> animations;
    };

    Parts& GetParts();
    void SetSpeed(float speed);
    void Start();

    bool looping = false;
    bool noScalable = false;
    float delay = 0.0f;
    float duration = 5.0f;
    float fadeout = 1.0f;
    PlayState state = PlayState::Stopping;
    float timer = 0.0f;
    std::optional<Parts> parts;
    static constexpr float playbackSpeed = 1.0f;
    std::function<void()> FinishEvent;
};

}  // namespace Lightfoot
