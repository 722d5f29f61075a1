/*
 * Supplies the animation tests with a small cooked world: clips, a controller, a timeline and two
 * prefabs, written as text and opened as one bundle. A test calls OpenPuppetFiles(), instantiates
 * a prefab from the bundle, lets time pass and measures the hand through HandOf(). The clips are
 * told apart by the hand's x: idle holds 10, strike holds 20, and walk's x equals its time in
 * seconds. The controller attaches a StateDiary to Idle and to Walk, so a test can also check
 * which calls came and in what order.
 */
#pragma once

#include "engine/animation/animator/animator.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "tests/support/cooked_content.h"

namespace Vellum {

/// Writes down the calls that it gets, as "enter Walk".
class StateDiary : public StateMachineBehaviour {
    VELLUM_CLASS(StateDiary, StateMachineBehaviour)
public:
    // The line is written before the callback runs, and nothing follows the callback. It may
    // destroy the animator or take its controller away, and this diary goes with them, so its
    // members must not be touched afterwards.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        lines.push_back("enter " + label);
        if (onEnter) {
            onEnter(animator);
        }
    }
    // Counted and not written to the lines, which would otherwise fill up with one entry a step
    // and hide the order of enter and exit.
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updateCount; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { lines.push_back("exit " + label); }

    // Comes from the controller's text and tells apart the diaries of two states, as in "enter
    // Walk".
    std::string label;
    std::vector<std::string> lines;
    int updateCount = 0;
    // Empty unless a test sets it. It belongs to one diary, so the same state of another puppet is
    // not affected.
    std::function<void(Animator&)> onEnter;

protected:
    // The label alone is archived; the lines, the count and the callback start out empty.
    void Fields(FieldArchive& archive) override { archive.Value("label", label); }
};

/// A puppet whose hand each clip moves along x in a way of its own, with a controller and a cutscene.
inline const SourceFiles kPuppetFiles = {
    {"idle.anim", R"({"isLooping": true, "length": 1,
        "curves": [{"path": "Hand", "keys": [{"time": 0, "value": [10, 0, 0]}]}]})"},
    {"walk.anim", R"({"isLooping": true,
        "curves": [{"path": "Hand", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}],
        "events": [{"time": 0, "functionName": "Step", "intParameter": 1},
                   {"time": 1, "functionName": "Step", "intParameter": 2}]})"},
    {"strike.anim", R"({"length": 0.5, "curves": [
        {"path": "Hand", "keys": [{"time": 0, "value": [20, 0, 0]}]},
        {"path": "Hand", "channel": "Rotation", "keys": [{"time": 0}, {"time": 0.5, "value": [0, 360, 0]}]},
        {"path": "Tail/Tip", "channel": "Scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}],
        "events": [{"time": 0.5, "functionName": "Step", "intParameter": 3}]})"},
    {"puppet.controller", R"({
        "parameters": [{"name": "speed", "type": "Float"}, {"name": "status", "type": "Int", "default": 7},
                       {"name": "mount", "type": "Bool"}, {"name": "hit", "type": "Trigger"}],
        "layers": [
          {"name": "Base", "states": [
            {"name": "Idle", "clip": {"$asset": "idle.anim"}, "behaviours": [{"class": "StateDiary", "label": "Idle"}],
             "transitions": [{"to": "Walk", "duration": 0.2,
                              "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.1}]}]},
            {"name": "Walk", "clip": {"$asset": "walk.anim"}, "behaviours": [{"class": "StateDiary", "label": "Walk"}]},
            {"name": "Strike", "clip": {"$asset": "strike.anim"}, "transitions": [{"to": "Idle", "exitTime": 1}]}],
           "anyStateTransitions": [{"to": "Strike", "conditions": [{"parameter": "hit"}]}]},
          {"name": "Arms", "weight": 0, "states": [{"name": "Guard", "clip": {"$asset": "strike.anim"}}]}]})"},
    {"puppet.prefab", R"({"components": [{"class": "Animator", "controller": {"$asset": "puppet.controller"}}],
        "children": [{"name": "Hand"}]})"},
    {"play.playable", R"({"tracks": [
        {"class": "ControlTrack", "name": "Sparks", "clips": [{"start": 0.5, "duration": 0.5, "reference": "sparks"}]},
        {"class": "GroupTrack", "name": "Cast", "tracks": [
          {"class": "AnimationTrack", "name": "Hero", "clips": [
             {"start": 0, "duration": 1, "clip": {"$asset": "walk.anim"}},
             {"start": 0.8, "duration": 1.2, "clip": {"$asset": "idle.anim"}}],
           "tracks": [{"class": "AnimationTrack", "name": "Hero", "muted": true,
                       "clips": [{"duration": 2, "clip": {"$asset": "strike.anim"}}]}]}]}]})"},
    {"play.prefab", R"({"components": [{"class": "PlayableDirector", "playableAsset": {"$asset": "play.playable"},
          "bindings": [{"track": {"$asset": "play.playable#Hero"}, "target": {"$object": "Hero"}}],
          "references": [{"name": "sparks", "object": {"$object": "Sparks"}}]}],
        "children": [{"name": "Hero", "components": [{"class": "Animator"}], "children": [{"name": "Hand"}]},
                     {"name": "Sparks"}]})"},
};

inline Handle<AssetBundle> OpenPuppetFiles() {
    // Has to come first, because the controller names the class "StateDiary" in its text and the
    // behaviours are made from that name.
    ClassRegistry::Register<StateDiary>();
    // The strike clip also scales "Tail/Tip", which neither prefab has, so a test that plays it
    // covers a curve without a target as well.
    return CookAndOpen(kPuppetFiles);
}

// The object needs a child "Hand", since the result of Find is used unchecked. In the play prefab
// that child is under "Hero", not under the root. Any component of the object will do, so this
// serves Animator and Animation alike.
inline Transform& HandOf(const Component& puppet) {
    return *puppet.GetTransform()->Find("Hand");
}

}  // namespace Vellum
