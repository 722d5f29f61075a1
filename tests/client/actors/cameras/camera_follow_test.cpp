/*
 * Drives a rig that keeps a camera at a distance and angle from a target, and checks where it
 * settles, how it turns and which inputs move it. The fixture puts the follower on the rig and the
 * camera on a child, so most checks read the rig's position or the follower's angle, where x is
 * pitch and y is yaw. Most tests run a first step before touching the angle, because the starting
 * values are taken over then. Later tests cover focal point ownership, copying and use from Lua.
 */
#include <gmock/gmock.h>

#include "client/actors/cameras/bindings.h"
#include "client/actors/cameras/camera_classes.h"
#include "client/actors/cameras/camera_follow.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/colliders.h"
#include "engine/scene/time.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

// Length of one default step, so 50 steps make a second; the expected angles below are worked out
// from it.
constexpr float kFrameSeconds = 0.02f;

/// A target on a floor, and a rig with a child camera that follows it.
class CameraFollowTest : public ScriptTest {
protected:
    CameraFollowTest() {
        // Layers and classes are set up before the objects that use them, and the Lua bindings
        // before any script runs.
        GameLayers::DefineAll();
        RegisterCameraClasses();
        state->Bind(BindCameras);
        hero = GameObject::Create("hero")->GetTransform();
        rig = GameObject::Create("rig");
        const Handle<GameObject> eye = GameObject::Create("eye");
        eye->GetTransform()->SetParent(rig->GetTransform());
        camera = eye->AddComponent<Camera>();
        follow = rig->AddComponent<CameraFollow>();
        // Tests render nothing, so no main camera is ever registered.
        follow->SetIsNeedAwlays(true);
        follow->SetTarget(hero);
    }

    // The box is one unit thick and centred half a unit below top, so its upper face lies exactly
    // at top. Its 200 units of width reach well beyond the rig.
    static void AddFloor(float top, int layer) {
        const Handle<GameObject> object = GameObject::Create("floor");
        object->SetLayer(layer);
        object->GetTransform()->SetPosition({0.0f, top - 0.5f, 0.0f});
        object->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    }

    Vector3 RigPosition() const { return rig->GetTransform()->GetPosition(); }

    Handle<Transform> hero;
    Handle<GameObject> rig;
    Handle<Camera> camera;
    Handle<CameraFollow> follow;
};

TEST_F(CameraFollowTest, StartsAtItsDistanceAndAngleAndLooksAtTheTarget) {
    hero->SetPosition({5.0f, 0.0f, 5.0f});
    follow->TargetOffset = {0.0f, 2.0f, 0.0f};
    // Gives the rig time to settle before its final pose is measured.
    Step(30);
    const Vector3 focal{5.0f, 2.0f, 5.0f};
    EXPECT_NEAR(Vector3::Distance(RigPosition(), focal), 12.0f, 1e-3f);
    // The defaults in numbers: pitch 45, yaw 10, distance 12. The rig stands 12 units back from
    // the focal point along that view direction, and the focal point is the hero's position plus
    // TargetOffset.
    const Vector3 expected = focal - (Quaternion::Euler(45.0f, 10.0f, 0.0f) * Vector3::kForward) * 12.0f;
    EXPECT_NEAR(Vector3::Distance(RigPosition(), expected), 0.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(rig->GetTransform()->GetForward(), (focal - RigPosition()).Normalized()), 0.9999f);
    EXPECT_NEAR(Vector3::Distance(follow->GetFocalPoint()->GetPosition(), focal), 0.0f, 1e-5f);
    EXPECT_EQ(follow->GetFocalPoint()->GetOwner().GetName(), "CamerafocalPoint");
}

TEST_F(CameraFollowTest, KeepsAboveWalkableGroundAndWaterButNotOtherLayers) {
    struct Case {
        int layer;
        float lowest;
    };
    // Height without any ground in the way: sin 45 * 12, about 8.49, well below the floor at 20.
    const float free = std::sin(45.0f * kDegToRad) * 12.0f;
    // On the two layers that count, the rig stays 1.5 above the floor: 20 + 1.5 = 21.5. Negative
    // infinity marks the layer that must not lift it.
    for (const Case& c : {Case{GameLayers::Walkable, 21.5f}, Case{GameLayers::WaterSurface, 21.5f},
                          Case{GameLayers::Water, -kInfinity}}) {
        AddFloor(20.0f, c.layer);
        follow->MoveToTarget();
        Step(3);
        if (c.lowest > 0.0f) {
            EXPECT_NEAR(RigPosition().y, c.lowest, 1e-4f) << c.layer;
        } else {
            EXPECT_NEAR(RigPosition().y, free, 1e-3f) << c.layer;
        }
        for (const Handle<Object>& floor : Object::FindAll(GameObject::StaticClass())) {
            if (floor->GetName() == "floor") {
                // Destroyed immediately, so that this floor cannot hold up the rig in the next
                // case.
                Object::DestroyImmediate(floor);
            }
        }
    }
}

TEST_F(CameraFollowTest, SwingsBehindASidewaysWalkerAtTwentyFiveDegreesASecondAndRestsBehindIt) {
    Step(1);
    follow->SetAutoRotation(true);
    hero->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // 50 steps of 0.02 are one second, so the yaw goes from 10 to 35 at 25 degrees a second.
    Step(50);
    EXPECT_NEAR(follow->GetAngle().y, 10.0f + 25.0f, 1e-2f);
    // Facing where the camera looks: it is behind, and nothing turns.
    hero->SetRotation(Quaternion::Euler(0.0f, follow->GetAngle().y, 0.0f));
    Step(30);
    const float rested = follow->GetAngle().y;
    Step(10);
    // Compared exactly: a camera at rest must not creep by even a tiny amount.
    EXPECT_EQ(follow->GetAngle().y, rested);
    follow->SetAutoRotation(false);
    // A facing well away from the camera's yaw, which would start a swing if automatic rotation
    // were still on.
    hero->SetRotation(Quaternion::Euler(0.0f, 200.0f, 0.0f));
    Step(10);
    EXPECT_EQ(follow->GetAngle().y, rested);
}

TEST_F(CameraFollowTest, ASwingTurnsRoundOnlyOnceAReversalWithTheSameFacingHasLastedItsTime) {
    Step(1);
    follow->SetAutoRotation(true);
    // Two facings that lie on either side of the camera's line to the hero, equally far ahead of it.
    const Vector3 toHero = hero->GetPosition() - RigPosition();
    const Vector3 ahead = Vector3{toHero.x, 0.0f, toHero.z}.Normalized();
    // Horizontal and at right angles to ahead: (z, -x) against (x, z) gives a dot product of 0.
    const Vector3 side{ahead.z, 0.0f, -ahead.x};
    // 0.5 and 0.866 are the cosine and sine of 60 degrees, so the two facings lie 60 degrees to
    // either side and differ in nothing but the side.
    hero->SetRotation(Quaternion::LookRotation(ahead * 0.5f + side * 0.866f));
    const float start = follow->GetAngle().y;
    Step(10);
    const float firstTurn = follow->GetAngle().y - start;
    EXPECT_NE(firstTurn, 0.0f);

    hero->SetRotation(Quaternion::LookRotation(ahead * 0.5f - side * 0.866f));
    const float reversed = follow->GetAngle().y;
    // 70 steps are 1.4 seconds, in which the yaw must not move at all. Ten more make 1.6 seconds,
    // so the waiting time ends between the two.
    Step(70);
    EXPECT_EQ(follow->GetAngle().y, reversed);
    Step(10);
    // The product of the two turns is negative exactly when they go in opposite directions.
    EXPECT_LT(firstTurn * (follow->GetAngle().y - reversed), 0.0f);
}

TEST_F(CameraFollowTest, AMadeFocalPointStaysInTheSceneAndAHandedOneIsDestroyedWhenReplaced) {
    const Handle<Transform> made = follow->GetFocalPoint();
    // An empty handle makes the follower create a new point. The first point stays in the scene;
    // this second one is destroyed when the handed object replaces it.
    follow->CreateFocalPoint({});
    const Handle<Transform> remade = follow->GetFocalPoint();
    const Handle<GameObject> handed = GameObject::Create("handed");
    follow->CreateFocalPoint(handed);
    const Handle<GameObject> other = GameObject::Create("other");
    follow->CreateFocalPoint(other);
    Step();
    EXPECT_TRUE(made);
    EXPECT_FALSE(remade);
    EXPECT_FALSE(handed);
    EXPECT_EQ(follow->GetFocalPoint(), other->GetTransform());
    // The point in use goes with the rig, even though the test created it. The very first one
    // still remains.
    Object::Destroy(rig);
    Step();
    EXPECT_FALSE(other);
    EXPECT_TRUE(made);
}

TEST_F(CameraFollowTest, SwipesTurnAndZoomWithinTheirLimits) {
    Step(1);
    // One unit of swipe turns by half a degree: yaw goes from 10 to 10.5, and an upward swipe
    // lowers the pitch from 45 to 44.5.
    follow->Swipe(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(follow->GetAngle().y, 10.5f);
    follow->Swipe(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(follow->GetAngle().x, 44.5f);
    // Far beyond either end, to reach the pitch limits of 55 and 15.
    follow->Swipe(0.0f, -1000.0f);
    EXPECT_FLOAT_EQ(follow->GetAngle().x, 55.0f);
    follow->Swipe(0.0f, 1000.0f);
    EXPECT_FLOAT_EQ(follow->GetAngle().x, 15.0f);

    // At the lowest pitch an upward swipe zooms in until the distance nears its minimum, then pitches again.
    int callbacks = 0;
    follow->SetDistanceChangeCallback([&callbacks] { ++callbacks; });
    follow->Swipe(0.0f, 10.0f);
    // With the pitch held at 15, a swipe of 10 shortens the distance by 0.6, or 0.06 for each
    // unit.
    EXPECT_FLOAT_EQ(follow->GetDistance(), 12.0f - 0.6f);
    EXPECT_FLOAT_EQ(follow->GetAngle().x, 15.0f);
    EXPECT_EQ(callbacks, 2);
    // Close enough to the minimum that the same swipe no longer changes the distance.
    follow->SetDistance(1.005f);
    follow->Swipe(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(follow->GetDistance(), 1.005f);

    follow->SetDistance(12.0f);
    // A pinch of 10 brings the camera 0.3 closer. The pinch of -100 would add 3 and give 14.7, but
    // stops at the maximum of 13.
    follow->Pinch(10.0f);
    EXPECT_FLOAT_EQ(follow->GetDistance(), 11.7f);
    follow->Pinch(-100.0f);
    EXPECT_FLOAT_EQ(follow->GetDistance(), 13.0f);
}

TEST_F(CameraFollowTest, LimitsTheYawToItsRange) {
    struct Case {
        float minimum, maximum, yaw, expected;
    };
    const Case cases[] = {
        {300, 60, 100, 60},  {300, 60, 250, 300}, {300, 60, 20, 20}, {10, 120, 5, 10},
        {10, 120, 200, 120}, {0, 0, 200, 200},    {0, 0, -30, 330},
    };
    Step(1);
    for (const Case& c : cases) {
        follow->SetLimitRotationY(true, c.minimum, c.maximum);
        // The first component is the pitch, the second the yaw under test. The step lets the limit
        // act before the yaw is read.
        follow->ChangeAngle({30.0f, c.yaw});
        Step(1);
        EXPECT_NEAR(follow->GetAngle().y, c.expected, 1e-4f) << c.minimum << ".." << c.maximum << " " << c.yaw;
    }
}

TEST_F(CameraFollowTest, TimedChangesEndOnTheirTargets) {
    Step(1);
    follow->NeedSwipeX = true;
    follow->NeedSwipeRotX = 30.0f;
    follow->NeedSwipeY = true;
    follow->NeedSwipeRotY = 350.0f;
    follow->NeedSwipeDis = true;
    follow->NeedSwipeDisValue = 5.0f;
    // 12 seconds, ample for each change. Every request clears its own flag at the end and lands
    // exactly on its target, hence the exact comparisons.
    Step(600);
    EXPECT_FALSE(follow->NeedSwipeX);
    EXPECT_FALSE(follow->NeedSwipeY);
    EXPECT_FALSE(follow->NeedSwipeDis);
    EXPECT_EQ(follow->GetAngle(), (Vector2{30.0f, 350.0f}));
    EXPECT_EQ(follow->GetDistance(), 5.0f);
}

TEST_F(CameraFollowTest, ATimedYawChangeTakesTheShortWayThroughZero) {
    Step(1);
    follow->NeedSwipeY = true;
    // From 10 to 350 is 20 degrees down through zero, but 340 degrees upwards.
    follow->NeedSwipeRotY = 350.0f;
    Step(1);
    // Five degrees a second with the defaults, down from 10 rather than up the long way.
    EXPECT_NEAR(follow->GetAngle().y, 10.0f - 5.0f * kFrameSeconds, 1e-4f);
}

TEST_F(CameraFollowTest, StopsWithoutATargetOrWithoutAMainCamera) {
    Step(2);
    const Vector3 resting = RigPosition();
    follow->SetTarget(hero);
    hero->SetPosition({10.0f, 0.0f, 0.0f});
    // From here on, the lack of a main camera stops the follower. The timed distance change is
    // held as well, so the distance stays at 12.
    follow->SetIsNeedAwlays(false);
    follow->NeedSwipeDis = true;
    follow->NeedSwipeDisValue = 2.0f;
    Step(5);
    EXPECT_EQ(RigPosition(), resting);
    EXPECT_EQ(follow->GetDistance(), 12.0f);
    follow->SetIsNeedAwlays(true);
    // The other reason to stop: updates are allowed again, but there is nothing to follow. The rig
    // keeps its place instead of moving to the origin.
    follow->SetTarget({});
    Step(5);
    EXPECT_EQ(RigPosition(), resting);
}

TEST_F(CameraFollowTest, ReachesTheCameraOnlyThroughAChangedFieldOfViewAndFreesItWhenDisabled) {
    Step(1);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    // The camera stays at 60, because the setter passes a value on only when it differs from what
    // the follower already holds. 30 does differ and reaches the camera.
    follow->SetFieldOfView(45.0f);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    follow->SetFieldOfView(30.0f);
    EXPECT_EQ(camera->fieldOfView, 30.0f);

    follow->SetAutoRotation(true);
    follow->SetEnabled(false);
    // Disabling puts the camera at a fixed place behind its rig and ends automatic rotation, which
    // enabling alone would therefore not resume.
    EXPECT_EQ(camera->GetTransform()->GetLocalPosition(), (Vector3{0.0f, 0.0f, -3.0f}));
    EXPECT_FALSE(follow->GetAutoRotation());
}

TEST_F(CameraFollowTest, ACopyKeepsEverySetting) {
    follow->SetLimitRotationY(true, 10.0f, 120.0f);
    follow->SetChangeSpeedRotation(20, 90, 30.0f, 80.0f);
    follow->NeedSwipeY = true;
    follow->NeedSwipeRotY = 200.0f;
    follow->SwipeSpeedDis = 4.0f;
    follow->SetStopCameraUpdate(true);
    // Copies the whole rig; the settings changed above must come from the original and not from
    // the defaults of a new component.
    const Handle<CameraFollow> copy = Object::Instantiate(rig)->GetComponent<CameraFollow>();
    EXPECT_TRUE(copy->isLimitRotationY);
    EXPECT_EQ(copy->limitRotationYMax, 120.0f);
    EXPECT_EQ(copy->changeSpeedRoEnd, 90);
    EXPECT_EQ(copy->changeSpeedRoNormal, 80.0f);
    EXPECT_TRUE(copy->NeedSwipeY);
    EXPECT_EQ(copy->NeedSwipeRotY, 200.0f);
    EXPECT_EQ(copy->SwipeSpeedDis, 4.0f);
    EXPECT_TRUE(copy->GetStopCameraUpdate());
    EXPECT_TRUE(copy->GetIsNeedAwlays());
}

TEST_F(CameraFollowTest, ScriptsBindSteerAndTweenTheFieldOfView) {
    state->SetGlobal("rig", rig);
    state->SetGlobal("hero", hero);
    // Bind returns the component the rig already has. A distance of 40 set directly is kept,
    // although pinching stops at 13.
    Run(R"(
        follow = CameraFollow.Bind(rig)
        assert(follow == rig:GetComponent(CameraFollow))
        follow.Target = hero
        assert(follow.Target == hero)
        follow:Swipe(2, 0)
        follow.Distance = 40
        assert(follow.Distance == 40)
        tween = follow:TweenFieldOfView(20, 1)
    )");
    // No step has run yet, so the yaw still counts from 0 and not from the starting 10. A swipe of
    // 2 adds one degree.
    EXPECT_FLOAT_EQ(follow->GetAngle().y, 0.0f + 1.0f);
    // Longer than the one-second tween, so both the camera and the follower must show the final
    // 20.
    Advance(1200ms);
    EXPECT_EQ(camera->fieldOfView, 20.0f);
    EXPECT_EQ(follow->GetFieldOfView(), 20.0f);
}

}  // namespace
}  // namespace Lightfoot
