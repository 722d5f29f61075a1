/*
 * Supplies animators with a state graph and with the clips to play in it. An AnimatorController
 * owns the graph as a shared constant, while an AnimatorOverrideController borrows its base's
 * graph and only swaps clips. Because the graph is shared, animators can tell by its address
 * whether their machine still fits.
 */
#include "engine/animation/animator/animator_controller.h"

#include <algorithm>

#include "engine/scene/field_archive.h"

namespace Vellum {

std::vector<Handle<AnimationClip>> RuntimeAnimatorController::GetOriginalClips() const {
    std::vector<Handle<AnimationClip>> clips;
    if (!GetGraph()) {
        return clips;
    }
    for (const AnimatorLayer& layer : GetGraph()->layers) {
        for (const AnimatorState& state : layer.states) {
            // A clip used by several states is listed once, at its first place.
            if (state.clip && std::ranges::find(clips, state.clip) == clips.end()) {
                clips.push_back(state.clip);
            }
        }
    }
    return clips;
}

std::vector<Handle<AnimationClip>> RuntimeAnimatorController::GetAnimationClips() const {
    std::vector<Handle<AnimationClip>> clips = GetOriginalClips();
    for (Handle<AnimationClip>& clip : clips) {
        // Swapping comes after duplicates are removed, so two originals with the same replacement
        // list it twice.
        clip = Substitute(clip);
    }
    return clips;
}

AnimatorController::AnimatorController(StateGraph states) {
    // Linking changes the graph, so it must happen before the graph becomes constant.
    const std::string fault = states.Link();
    Require(fault.empty(), fault.c_str());
    graph = std::make_shared<const StateGraph>(std::move(states));
}

void AnimatorController::Fields(FieldArchive& archive) {
    // Works on a copy because the shared graph is constant and machines may be using it. Loading
    // puts a new graph in its place, which makes animators on this controller restart.
    StateGraph fields = graph ? *graph : StateGraph();
    Vellum::Fields(archive, fields);
    if (archive.IsLoading()) {
        graph = std::make_shared<const StateGraph>(std::move(fields));
    }
}

AnimatorOverrideController::AnimatorOverrideController(const Handle<RuntimeAnimatorController>& controller)
    : base(controller.As<AnimatorController>()) {
    // An override of an override takes over the other's base and a copy of its swaps, so overrides
    // never nest and later changes to the other do not reach this one.
    if (const Handle<AnimatorOverrideController> other = controller.As<AnimatorOverrideController>()) {
        base = other->base;
        swaps = other->swaps;
    }
}

void AnimatorOverrideController::SetOverride(const Handle<AnimationClip>& original,
                                             const Handle<AnimationClip>& replacement) {
    // The old swap goes first, which keeps at most one per original. An empty replacement thus
    // simply restores the original clip.
    std::erase_if(swaps, [&](const Swap& swap) { return swap.original == original; });
    if (!original.IsEmpty() && replacement) {
        swaps.push_back({original, replacement});
    }
}

Handle<AnimationClip> AnimatorOverrideController::GetClip(std::string_view originalName) const {
    for (const Handle<AnimationClip>& clip : GetOriginalClips()) {
        // Matches the original's name, not the replacement's, and the first match wins.
        if (clip->GetName() == originalName) {
            return Substitute(clip);
        }
    }
    return nullptr;
}

const std::shared_ptr<const StateGraph>& AnimatorOverrideController::GetGraph() const {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::shared_ptr<const StateGraph> kNone;
    return base ? base->GetGraph() : kNone;
}

AnimationClip* AnimatorOverrideController::Substitute(const Handle<AnimationClip>& original) const {
    const auto found = std::ranges::find(swaps, original, &Swap::original);
    // A replacement that has been destroyed falls back to the original.
    return found != swaps.end() && found->replacement ? found->replacement.Get() : original.Get();
}

void Fields(FieldArchive& archive, AnimatorOverrideController::Swap& swap) {
    archive.Value("original", swap.original);
    archive.Value("replacement", swap.replacement);
}

void AnimatorOverrideController::Fields(FieldArchive& archive) {
    archive.Value("controller", base);
    archive.Value("overrides", swaps);
}

}  // namespace Vellum
