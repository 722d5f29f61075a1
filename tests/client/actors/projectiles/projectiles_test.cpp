/*
 * Flies single arrows and volleys at a target and checks the path, the moment of arrival, and the
 * order of the hit and end callbacks, which write into one string. A play is started, frames are
 * stepped, and the string then shows what was called and when. The later tests start a whole
 * client with small prefabs, because the hit effect is loaded from a bundle and handed to scripts
 * through the event dispatcher. They also check that an arrow lets go of its effect when it is
 * done with it.
 */
#include <gmock/gmock.h>

#include "client/actors/projectiles/projectiles.h"
#include "client/assets/objects/game_objects.h"
#include "client/korbelt/effects/effect_control.h"
#include "client/shell/events/event_dispatcher.h"
#include "engine/scene/game_object.h"
#include "tests/support/client_test.h"
#include "tests/support/engine_test.h"

namespace Lightfoot {
namespace {

class ProjectileTest : public EngineTest {
protected:
    Handle<GameObject> Place(std::string_view name, const Vector3& position) {
        Handle<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        return object;
    }

    // Each test starts with the target ten units along x and the arrow at the origin, so the way
    // is 10 long. The base fixture is built before these initializers run, so objects can be
    // created here.
    Handle<GameObject> target = Place("Target", {10.0f, 0.0f, 0.0f});
    Handle<ProjectileSingle> arrow = Place("Arrow", {}).Get()->AddComponent<ProjectileSingle>();
    std::string calls;
};

TEST_F(ProjectileTest, AnAcceleratingArrowArrivesAfterASecondCallingTheHitThenTheEnd) {
    int frames = 0;
    arrow->Play(
        Vector3::kOne, target->GetTransform(), 0, [&] { calls += Format("hit {0} ", frames); },
        [&] { calls += Format("end {0}", frames); });
    // The callbacks run inside Step, before the counter goes up. They record the index of the
    // arrival frame, and the loop leaves with one more, hence the frames - 1 in the check. Both
    // callbacks must have come in that same frame.
    for (; frames < 100 && calls.empty(); ++frames) {
        Step(1, 10ms);
    }
    // 5t + 5t² = 10 at t = 1.
    EXPECT_THAT(frames, testing::AllOf(testing::Ge(98), testing::Le(102)));
    EXPECT_EQ(calls, Format("hit {0} end {0}", frames - 1));
    EXPECT_EQ(arrow->GetTransform()->GetPosition(), target->GetTransform()->GetPosition());
}

TEST_F(ProjectileTest, ABentArrowFliesAboveItsPathAndDropsOntoTheTarget) {
    // The bend lifts the arrow 2 units above its straight path and leaves x alone, which the
    // comparison with the unbent position shows.
    arrow->settings.bends.moveYMultiplier = 2.0f;
    arrow->Play(Vector3::kOne, target->GetTransform(), 0, {}, [&] { calls = "end"; });
    // Twenty frames are 0.4 s, in which the arrow covers 5 times 0.4 plus 5 times 0.16, or 2.8 of
    // the 10 units, so it is well short of the target.
    for (int frame = 0; frame < 20; ++frame) {
        Step(1, 20ms);
        ASSERT_TRUE(calls.empty());
        EXPECT_FLOAT_EQ(arrow->GetTransform()->GetPosition().y, 2.0f);
        EXPECT_FLOAT_EQ(arrow->GetTransform()->GetPosition().x, arrow->flight.normalPosition.x);
    }
    Step(50, 20ms);
    EXPECT_EQ(calls, "end");
    EXPECT_EQ(arrow->GetTransform()->GetPosition(), Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(ProjectileTest, AnArrowReachesAMovedOrLostTargetAndOneStartedThereArrivesAtOnce) {
    arrow->Play(Vector3::kOne, target->GetTransform(), 0, {}, [&] { calls = "end"; });
    Step(10, 20ms);
    target->GetTransform()->SetPosition({0.0f, 0.0f, -4.0f});
    // Gives the arrow one frame to take in the target's new place before the target is destroyed.
    // From then on it flies to the last place it knew.
    Step(1, 20ms);
    Object::Destroy(target);
    Step(100, 20ms);
    EXPECT_EQ(calls, "end");
    EXPECT_EQ(arrow->GetTransform()->GetPosition(), Vector3(0.0f, 0.0f, -4.0f));

    // Another play from where it stands: the way is nothing long, which must not spoil the bends.
    arrow->settings.bends.moveXMultiplier = 1.0f;
    // Played without a target it stays put, and one frame brings the hit and then the end.
    arrow->Play(Vector3::kOne, {}, 0, [&] { calls += " hit"; }, [&] { calls += " again"; });
    Step(1, 20ms);
    EXPECT_EQ(calls, "end hit again");
    EXPECT_EQ(arrow->GetTransform()->GetPosition(), Vector3(0.0f, 0.0f, -4.0f));
}

// At a steady 10 units a second the way takes one second. The first projectile arrives at 1.0 and
// sets off the hit, the second starts 0.3 s later and brings the end at 1.3.
TEST_F(ProjectileTest, AVolleyHitsAtTheFirstArrivalEndsAtTheLastAndRefusesAPlayMeanwhile) {
    const Handle<ProjectileMulitiply> volley = Place("Volley", {}).Get()->AddComponent<ProjectileMulitiply>();
    Korbelt::ProjectileObject quick;
    quick.speedBase = 10.0f;
    quick.speedMultiplier = 0.0f;
    Korbelt::ProjectileObject late = quick;
    late.delay = 0.3f;
    volley->projectileObjects = {quick, late};
    float elapsed = 0.0f;
    volley->Play(
        Vector3::kOne, target->GetTransform(), 0, [&] { calls += Format("hit {0:0.0} ", elapsed); },
        [&] { calls += Format("end {0:0.0}", elapsed); });
    // A play during a running volley is turned down by calling its end callback before the first
    // arrival, and its hit is never called. The caller therefore isn't left waiting, and the
    // running volley keeps its own callbacks.
    volley->Play(
        Vector3::kOne, target->GetTransform(), 0, [&] { calls += "second hit "; }, [&] { calls += "refused "; });
    // Fifty steps of 0.2 end a hair before the target, which must still count as there.
    for (int frame = 0; frame < 100 && calls.find("end") == std::string::npos; ++frame) {
        Step(1, 20ms);
        // Added after the step, so the callbacks read the time before the current frame, such as
        // 0.98. Rounding to one decimal gives the 1.0 expected.
        elapsed += 0.02f;
    }
    EXPECT_EQ(calls, "refused hit 1.0 end 1.3");

    calls.clear();
    // With nothing to fly there is no hit to report, but the end still comes.
    volley->projectileObjects.clear();
    volley->Play(Vector3::kOne, target->GetTransform(), 0, [&] { calls += "hit "; }, [&] { calls += "end"; });
    Step();
    EXPECT_EQ(calls, "end");
}

TEST_F(ProjectileTest, ALookTargetTurnsOnlyWhenItHasATarget) {
    const Handle<Korbelt::LookTarget> look = arrow->GetGameObject()->AddComponent<Korbelt::LookTarget>();
    // A roll of 30 degrees is easy to tell from an unturned arrow, so the first check would notice
    // a turn made without a target.
    arrow->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
    Step();
    EXPECT_EQ(arrow->GetTransform()->GetRotation(), Quaternion::Euler(0.0f, 0.0f, 30.0f));
    look->target = target->GetTransform();
    Step();
    EXPECT_LT(Vector3::Distance(arrow->GetTransform()->GetForward(), Vector3::kRight), 1e-5f);
}

class HitEffectTest : public ClientTest {
protected:
    // Set in the constructor so that it holds before a test calls StartClient.
    HitEffectTest() { usesRGUI = false; }
};

TEST_F(HitEffectTest, AnArrowWithHitNamesHandsItsHitEffectToTheScriptsOnArrival) {
    StartClient({{"fx/spark.prefab", R"({"components": [{"class": "EffectControl"}]})"},
                 {"things/arrow.prefab", R"({"components": [{"class": "EffectControl", "duration": 1},
                     {"class": "ProjectileSingle", "speed": 100, "bundleName": "fx", "assetName": "spark.prefab"}]})"}});
    Handle<GameObject> created;
    GameObjects::Create(
        "things", "arrow.prefab", false, [&](int, const Handle<GameObject>& object) { created = object; },
        LoadPriority::High);
    // The object comes through a callback some steps later, so the test steps until it is there.
    StepUntil([&] { return static_cast<bool>(created); });
    const Handle<ProjectileSingle> arrow = created->GetComponent<ProjectileSingle>();
    ASSERT_TRUE(arrow->effect);
    // The dispatcher has to exist before the script runs, because the script puts its function on
    // the instance.
    GameObject::Create("Events")->AddComponent<EventDispatcher>();
    Run(R"(EventDispatcher.Instance.ProjectileSingleEffectFunc = function(effect, position, rotation, withRotation,
                                                                           scale, layer)
               handed = effect.gameObject.transform.parent.name .. " " .. tostring(withRotation) .. " " .. layer
           end)");
    const Handle<GameObject> target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({3.0f, 0.0f, 0.0f});
    bool isEnded = false;
    // The 5 is the layer, which the script must receive unchanged along with the effect.
    arrow->Play(Vector3::kOne, target->GetTransform(), 5, {}, [&] { isEnded = true; });
    // Play leaves the flight effect pending; it isn't yet running when the call returns.
    EXPECT_EQ(arrow->effect->GetState(), Korbelt::EffectControl::PlayState::Pending);
    // Waits for the script's global rather than a fixed number of frames, as the hit effect has to
    // be loaded first. By then the arrow's end must have been reported as well.
    StepUntilLua("handed ~= nil");
    EXPECT_TRUE(isEnded);
    EXPECT_EQ(Eval<std::string>("handed"), "arrow(Clone) true 5");

    // Leaving the stage lets go of it.
    created->SetActive(false);
    EXPECT_EQ(arrow->goItemId, 0);
}

TEST_F(HitEffectTest, WithoutAnEventHubAnArrowWithHitNamesLetsGoOfItsFlightEffectOnArrival) {
    StartClient({{"things/arrow.prefab", R"({"components": [{"class": "EffectControl", "duration": 1},
                     {"class": "ProjectileSingle", "speed": 100, "bundleName": "fx", "assetName": "spark.prefab"}]})"}});
    Handle<GameObject> created;
    GameObjects::Create(
        "things", "arrow.prefab", false, [&](int, const Handle<GameObject>& object) { created = object; },
        LoadPriority::High);
    StepUntil([&] { return static_cast<bool>(created); });
    const Handle<ProjectileSingle> arrow = created->GetComponent<ProjectileSingle>();
    ASSERT_FALSE(EventDispatcher::Instance());
    ASSERT_TRUE(arrow->effect);
    bool isEnded = false;
    // The arrow is its own target, so the way has no length and a single step brings the arrival.
    // With no dispatcher to take the hit effect, the arrow must still finish, drop its flight
    // effect and hold no item.
    arrow->Play(Vector3::kOne, created->GetTransform(), 0, {}, [&] { isEnded = true; });
    Step();
    EXPECT_TRUE(isEnded);
    EXPECT_FALSE(arrow->effect);
    EXPECT_EQ(arrow->goItemId, 0);
}

}  // namespace
}  // namespace Lightfoot
