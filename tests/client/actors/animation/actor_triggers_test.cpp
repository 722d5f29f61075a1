#include <gmock/gmock.h>

#include "client/actors/animation/actor_controller.h"
#include "client/actors/animation/actor_triggers.h"
#include "client/assets/objects/game_objects.h"
#include "client/korbelt/animator_events.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

/// A halt on "hit", and another, delayed, on "late"; three hits for "slash".
constexpr const char* kFighter = R"({"components": [
    {"class": "ActorTriggers", "halts": [{"eventName": "hit", "haltTime": 0.1, "slowDown": 0.2},
                                         {"eventName": "late", "delay": 0.3, "haltTime": 0.1, "slowDown": 0.5},
                                         {"eventName": "none", "haltTime": 0, "slowDown": 0.5}],
     "footsteps": [{"eventName": "step"}]},
    {"class": "ActorController", "hurts": [{"Action": "slash", "HitCount": 3, "HitInterval": 0.2},
                                           {"Action": "poke", "HitCount": 0}]}]})";

class ActorTriggersTest : public ClientTest {
protected:
    ActorTriggersTest() { usesRGUI = false; }

    void SetUp() override {
        ClientTest::SetUp();
        StartClient({{"actors/fighter.prefab", kFighter}});
        GameObjects::Create(
            "actors", "fighter.prefab", false, [&](int, const Handle<GameObject>& made) { fighter = made; },
            LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(fighter); });
    }

    void Raise(const std::string& eventName) {
        fighter->GetComponent<Korbelt::AnimatorEventDispatcher>()->DispatchEvent(eventName, "", {});
    }

    Handle<GameObject> fighter;
};

TEST_F(ActorTriggersTest, AHurtComesInSharesThatAddUpToOne) {
    ActorController& controller = *fighter->GetComponent<ActorController>();
    std::vector<std::pair<float, float>> hits;
    const float start = Time::GetTime();
    controller.PlayHurt("slash", [&](float share) { hits.emplace_back(Time::GetTime() - start, share); });
    Advance(1s);
    ASSERT_EQ(hits.size(), 3u);
    float sum = 0.0f;
    for (size_t index = 0; index < hits.size(); ++index) {
        // A wait ends in the first frame after its time, so each hit may come up to a frame late.
        EXPECT_NEAR(hits[index].first, 0.2f * static_cast<float>(index), 0.05f);
        EXPECT_GE(hits[index].second, 10.0f / 206.0f);
        EXPECT_LE(hits[index].second, 98.0f / 118.0f);
        sum += hits[index].second;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);

    for (const std::string_view action : {"poke", "kick"}) {
        std::vector<float> whole;
        controller.PlayHurt(action, [&](float share) { whole.push_back(share); });
        EXPECT_THAT(whole, testing::ElementsAre(1.0f));
    }
}

TEST_F(ActorTriggersTest, AHaltSlowsTheGameForAMomentOfRealTime) {
    Raise("hit");
    EXPECT_EQ(Time::GetTimeScale(), 0.2f);
    Step(1, 60ms);
    EXPECT_EQ(Time::GetTimeScale(), 0.2f);
    Step(1, 60ms);
    EXPECT_EQ(Time::GetTimeScale(), 1.0f);

    // Switched off, a halt does nothing until it is switched on again; disabling the triggers ends a halt at once.
    ActorTriggers& triggers = *fighter->GetComponent<ActorTriggers>();
    triggers.SetEnableHalt(false);
    Raise("hit");
    EXPECT_EQ(Time::GetTimeScale(), 1.0f);
    triggers.SetEnableHalt(true);
    Raise("hit");
    triggers.SetEnabled(false);
    EXPECT_EQ(Time::GetTimeScale(), 1.0f);
    Raise("none");
    EXPECT_EQ(Time::GetTimeScale(), 1.0f);
}

TEST_F(ActorTriggersTest, ADelayedTriggerActsLaterUnlessTheActorWasSwitchedOff) {
    Raise("late");
    EXPECT_EQ(Time::GetTimeScale(), 1.0f);
    Advance(350ms);
    EXPECT_EQ(Time::GetTimeScale(), 0.5f);
    Advance(200ms);
    EXPECT_EQ(Time::GetTimeScale(), 1.0f);

    Raise("late");
    fighter->SetActive(false);
    Advance(400ms);
    EXPECT_EQ(Time::GetTimeScale(), 1.0f);
    // A footstep without a sound plays nothing, and is no fault.
    fighter->SetActive(true);
    Raise("step");

    // Nor does a trigger whose owner went while it waited.
    Raise("late");
    Object::Destroy(fighter->GetComponent<ActorTriggers>());
    Advance(400ms);
    EXPECT_EQ(Time::GetTimeScale(), 1.0f);
}

}  // namespace
}  // namespace Lightfoot
