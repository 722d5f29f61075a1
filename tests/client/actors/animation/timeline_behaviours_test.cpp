/*
 * Checks two helpers that act on an actor's Animator: one moves the times of named timeline
 * events, the other holds the animator back for a number of frames. The prefabs share one
 * controller asset, so the first test can show that a change made for one actor does not leak into
 * another. Create loads a prefab through the client and steps until its callback has delivered the
 * object.
 */
#include <gmock/gmock.h>

#include "client/actors/animation/timeline_behaviours.h"
#include "client/assets/objects/game_objects.h"
#include "client/korbelt/animator_events.h"
#include "engine/scene/game_object.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using Korbelt::AnimatorTimelineBehaviour;

// Two behaviours sit on the same state and both have a "hit", at 0.5 and 0.6. The quick prefab
// lists "hit" twice, at 0.2 and 0.9, and a name that no event has, which covers duplicates and
// misses.
const SourceFiles kFiles = {
    {"rig/attack.anim", R"({"length": 1, "isLooping": true})"},
    {"rig/fighter.controller", R"({"layers": [{"name": "Base", "states": [
        {"name": "Attack", "clip": {"$asset": "rig/attack.anim"}, "behaviours": [
            {"class": "AnimatorTimelineBehaviour", "timelineEvents": [
                {"normalizedTime": 0.5, "action": {"eventName": "hit"}},
                {"normalizedTime": 0.7, "action": {"eventName": "step"}}]},
            {"class": "AnimatorTimelineBehaviour", "timelineEvents": [
                {"normalizedTime": 0.6, "action": {"eventName": "hit"}}]}]}]}]})"},
    {"rig/quick.prefab", R"({"components": [{"class": "Animator", "controller": {"$asset": "rig/fighter.controller"}},
        {"class": "ActorTimelineEvent", "eventTimes": [{"EventName": "hit", "NormalizedTime": 0.2},
            {"EventName": "hit", "NormalizedTime": 0.9}, {"EventName": "none", "NormalizedTime": 0.1}]}]})"},
    {"rig/plain.prefab",
     R"({"components": [{"class": "Animator", "controller": {"$asset": "rig/fighter.controller"}}]})"},
    {"rig/late.prefab", R"({"components": [{"class": "Animator", "controller": {"$asset": "rig/fighter.controller"}},
        {"class": "DelayAnimator"}]})"},
};

class TimelineBehavioursTest : public ClientTest {
protected:
    TimelineBehavioursTest() { usesRGUI = false; }

    void SetUp() override {
        ClientTest::SetUp();
        StartClient(kFiles);
    }

    Handle<GameObject> Create(std::string_view name) {
        Handle<GameObject> created;
        // The callback writes to a local by reference, so the wait below must stay in this
        // function: returning earlier would leave the callback with a dead variable.
        GameObjects::Create(
            "rig", name, false, [&](int, const Handle<GameObject>& made) { created = made; }, LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(created); });
        return created;
    }

    /// The times of every event, behaviour by behaviour.
    static std::vector<float> TimesOf(const Handle<GameObject>& actor) {
        std::vector<float> times;
        for (const auto& behaviour : actor->GetComponent<Animator>()->GetBehaviours<AnimatorTimelineBehaviour>()) {
            for (const AnimatorTimelineBehaviour::TimelineEvent& event : behaviour->timelineEvents) {
                times.push_back(event.normalizedTime);
            }
        }
        return times;
    }
};

TEST_F(TimelineBehavioursTest, AnActorMovesTheMomentsOfItsOwnEventsOnly) {
    const Handle<GameObject> quick = Create("quick.prefab");
    // Created after quick and while quick is alive, so times written into the shared controller
    // would show up here.
    const Handle<GameObject> plain = Create("plain.prefab");
    // Both "hit" events become 0.2: the first entry of a name wins over the later 0.9, and it
    // applies across behaviours. "step" has no entry and keeps 0.7.
    EXPECT_THAT(TimesOf(quick), testing::ElementsAre(0.2f, 0.7f, 0.2f));
    EXPECT_THAT(TimesOf(plain), testing::ElementsAre(0.5f, 0.7f, 0.6f));
}

TEST_F(TimelineBehavioursTest, ADelayedAnimatorStartsOnTheSameFrameAtAnyFrameRate) {
    // In real time, 5 seconds would be 500 frames of 10 ms but 50 frames of 100 ms. The same count
    // for both shows that the delay goes by frames.
    for (const auto frameTime : {10ms, 100ms}) {
        const Handle<GameObject> late = Create("late.prefab");
        const Handle<Animator> animator = late->GetComponent<Animator>();
        int frames = 0;
        // The bound ends the loop if the animator is never enabled; the count then fails the check
        // instead of hanging the test.
        while (!animator->IsEnabled() && frames < 300) {
            Step(1, frameTime);
            ++frames;
        }
        // Fifty steps a second of 0.02, summed in single precision, are just short of 5 after the 250th.
        EXPECT_EQ(frames, 251);
        Object::Destroy(late);
    }
}

}  // namespace
}  // namespace Lightfoot
