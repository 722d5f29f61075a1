#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animator/state_graph.h"

namespace Vellum {

/// What an animator plays: a graph of states, and the clip that stands for each clip in it. It may be destroyed while
/// animators use it; they then have no controller.
class RuntimeAnimatorController : public Asset {
    VELLUM_CLASS(RuntimeAnimatorController, Asset)
public:
    /// Null when there is nothing to play.
    virtual const std::shared_ptr<const StateGraph>& GetGraph() const = 0;

    /// The clip that plays where the graph names this one.
    virtual AnimationClip* Substitute(const Handle<AnimationClip>& original) const { return original.Get(); }

    /// The clips that play, each once, in the order of the states.
    std::vector<Handle<AnimationClip>> GetAnimationClips() const;

protected:
    RuntimeAnimatorController() = default;

    std::vector<Handle<AnimationClip>> GetOriginalClips() const;
};

/// A controller as it was authored.
class AnimatorController : public RuntimeAnimatorController {
    VELLUM_CLASS(AnimatorController, RuntimeAnimatorController)
public:
    AnimatorController() = default;

    /// Throws for a graph that cannot be linked.
    explicit AnimatorController(StateGraph states);

    const std::shared_ptr<const StateGraph>& GetGraph() const override { return graph; }

protected:
    void Fields(FieldArchive& archive) override;

private:
    // Shared with the animators, whose callbacks may destroy the controller.
    std::shared_ptr<const StateGraph> graph;
};

/// Another controller's graph with some clips swapped. A swap reaches every animator at once and restarts none.
class AnimatorOverrideController : public RuntimeAnimatorController {
    VELLUM_CLASS(AnimatorOverrideController, RuntimeAnimatorController)
public:
    AnimatorOverrideController() = default;

    /// Over another override controller it takes that one's base and a copy of its swaps. The base may be empty.
    explicit AnimatorOverrideController(const Handle<RuntimeAnimatorController>& controller);

    /// The base controller.
    Handle<RuntimeAnimatorController> GetRuntimeAnimatorController() const { return base; }

    /// With an empty replacement, or once it is destroyed, the original plays.
    void SetOverride(const Handle<AnimationClip>& original, const Handle<AnimationClip>& replacement);

    /// The clip that plays for the base controller's clip of that name; empty when it has none.
    Handle<AnimationClip> GetClip(std::string_view originalName) const;

    const std::shared_ptr<const StateGraph>& GetGraph() const override;
    AnimationClip* Substitute(const Handle<AnimationClip>& original) const override;

protected:
    void Fields(FieldArchive& archive) override;

private:
    struct Swap {
        Handle<AnimationClip> original;
        Handle<AnimationClip> replacement;
    };
    friend void Fields(FieldArchive& archive, Swap& swap);

    Handle<AnimatorController> base;
    std::vector<Swap> swaps;
};

}  // namespace Vellum
