#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/animator/animator_controller.h"
#include "engine/animation/clips/rig.h"

namespace Vellum {

/// A call that a state behaviour is owed.
struct StateNotice {
    void (StateMachineBehaviour::*call)(Animator&, const AnimatorStateInfo&, int);
    Handle<StateMachineBehaviour> behaviour;
    AnimatorStateInfo info;
    int layer = 0;
};

/// One animator's way through a graph of states. It makes no callbacks: it lists them for its animator to make, so
/// that nothing can change under it. Layer and state indices must be valid.
class StateMachine {
public:
    /// A state that is playing.
    struct Playback {
        int state = 0;
        double passes = 0.0;
        /// From 0 to 1 while it takes over from those before it.
        float fade = 1.0f;
        float fadeSeconds = 0.0f;
        /// Its behaviours have been told that it began, and not yet that it ended.
        bool isEntered = false;
    };

    /// Copies the graph's behaviours. The controller must be there whenever the machine is used.
    explicit StateMachine(const Handle<RuntimeAnimatorController>& player);

    /// To another with the same graph.
    void SetController(const Handle<RuntimeAnimatorController>& player) { controller = player; }
    const StateGraph& GetGraph() const { return *graph; }
    const std::vector<Handle<StateMachineBehaviour>>& GetBehaviours() const { return behaviours; }

    void Restart();
    void Play(int layer, int state, std::optional<float> passes);
    void CrossFade(int layer, int state, float seconds);
    void Advance(float seconds);
    void BlendInto(Rig& rig) const;

    const Playback& GetCurrent(int layer) const;
    /// Null outside a cross-fade.
    const Playback* GetNext(int layer) const;
    AnimatorStateInfo Describe(int layer, const Playback& playback) const;
    AnimationClip* GetClip(int layer, const Playback& playback) const;

    /// In the order of the graph's.
    std::vector<double> parameters;
    std::vector<float> layerWeights;

    /// What has happened since the animator last emptied them.
    std::vector<StateNotice> notices;
    std::vector<AnimationEvent> events;

private:
    const AnimatorState& GetState(int layer, const Playback& playback) const;
    void AdvanceLayer(int layer, float seconds);
    void Move(int layer, Playback& playback, float seconds);
    void TakeTransition(int layer, double passesBefore);
    bool IsOpen(const AnimatorTransition& transition, int layer, double passesBefore) const;
    void ExitAllButLast(int layer);
    void Notify(decltype(StateNotice::call) call, int layer, const Playback& playback);

    Handle<RuntimeAnimatorController> controller;
    std::shared_ptr<const StateGraph> graph;
    std::vector<Handle<StateMachineBehaviour>> behaviours;

    /// For each layer, oldest first. In a cross-fade the last two are the current and the next state; any before them
    /// are left from cross-fades that were cut short, and only keep the pose from jumping.
    std::vector<std::vector<Playback>> playbacks;
};

}  // namespace Vellum
