#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clips/rig.h"
#include "engine/animation/clips/visibility_watch.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

LIGHTFOOT_ENUM(AnimationCullingType, uint8_t, AlwaysAnimate = 0, BasedOnRenderers = 1);

/// A clip as one player holds it.
struct AnimationState {
    std::string name;
    Handle<AnimationClip> clip;
    float speed = 1.0f;

    float GetLength() const { return clip ? clip->GetLength() : 0.0f; }
};

/// The clip player: plays one of its named clips at a time on its object's tree. Disabling stops it.
class Animation : public Behaviour {
    VELLUM_CLASS(Animation, Behaviour)
public:
    /// Takes the place of a clip that has the name already. An empty handle is ignored.
    void AddClip(const Handle<AnimationClip>& clip, std::string_view stateName);
    void RemoveClip(const Handle<AnimationClip>& clip);
    Handle<AnimationClip> GetClip(std::string_view stateName);

    /// The default clip.
    const Handle<AnimationClip>& GetClip() const { return defaultClip; }
    void SetClip(const Handle<AnimationClip>& clip) { defaultClip = clip; }

    /// In the order in which they were added. Both are good until a clip is added or removed.
    std::span<AnimationState> GetStates();
    AnimationState* FindState(std::string_view stateName);

    /// False when there is no such clip. A clip that is playing already goes on.
    bool Play();
    bool Play(std::string_view stateName);
    void Stop() { playingIndex = kNone; }
    bool IsPlaying() const { return playingIndex != kNone; }
    bool IsPlaying(std::string_view stateName) const { return IsPlaying() && states[playingIndex].name == stateName; }

    /// The frame's step.
    static void UpdateAll();

    /// Plays the default clip whenever it is enabled.
    bool playAutomatically = true;
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    static constexpr int kNone = -1;

    void CompleteStates();
    bool Begin(const AnimationState* state);
    void Advance(float deltaTime);

    Handle<AnimationClip> defaultClip;
    std::vector<AnimationState> states;
    int playingIndex = kNone;
    double passes = 0.0;
    Rig rig;
    VisibilityWatch visibility;
};

}  // namespace Vellum
