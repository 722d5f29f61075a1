/*
 * Drives a scene camera that pans, pinches, turns and picks tapped objects, and reads the outcome
 * from its transform and from the codes its callbacks receive. Smooth motions end with code 1 and
 * timed ones with code 2, so the codes tell which kind has finished. The tests that pan set a
 * limit box first, because the box starts as the single point at the origin. Frames are counted,
 * not waited for, and the timed tests rely on a frame of 0.02 seconds.
 */
#include <gmock/gmock.h>

#include "client/actors/cameras/camera_classes.h"
#include "client/actors/cameras/ui_scene_camera_follow.h"
#include "client/actors/movement/click_manager.h"
#include "client/actors/movement/movement_classes.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/webgl_bridge.h"
#include "engine/physics/colliders.h"
#include "engine/scene/time.h"
#include "tests/support/graphics_test.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

/// A scene camera ten units up, looking straight down, over a ground with a crate on it.
class UISceneCameraTest : public GraphicsTest {
protected:
    UISceneCameraTest() {
        GameLayers::DefineAll();
        RegisterMovementClasses();
        RegisterCameraClasses();
        WebGLBridge::GameLayers = {.Clickable = GameLayers::Clickable, .Walkable = GameLayers::Walkable};
        eye = GameObject::Create("eye");
        eye->GetTransform()->SetPositionAndRotation({0.0f, 10.0f, 0.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
        eye->AddComponent<Camera>();
        follow = eye->AddComponent<UISceneCameraFollow>();
        follow->SetMoveCallBack([this](int code) { moveCodes.push_back(code); });
        follow->SetRotateCallBack([this](int code) { rotateCodes.push_back(code); });
    }

    static Handle<Collider> AddBox(Vector3 center, Vector3 size, int layer) {
        const Handle<GameObject> object = GameObject::Create("box");
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(center);
        const Handle<BoxCollider> box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    Vector3 Position() const { return eye->GetTransform()->GetPosition(); }

    Handle<GameObject> eye;
    Handle<UISceneCameraFollow> follow;
    std::vector<int> moveCodes;
    std::vector<int> rotateCodes;
};

TEST_F(UISceneCameraTest, PansAreClampedIntoTheBox) {
    // No limit has been set yet, so any position is clamped to the origin.
    EXPECT_EQ(follow->CheckRect({5.0f, -3.0f, 2.0f}), Vector3::kZero);
    // The corners may come in either order on each axis: x runs from -2 to 10, y from 5 to 8 and z
    // from -3 to 4. So -5 becomes -2, 6 stays and 9 becomes 4.
    follow->SetLimitRect({10.0f, 5.0f, -3.0f}, {-2.0f, 8.0f, 4.0f});
    EXPECT_EQ(follow->CheckRect({-5.0f, 6.0f, 9.0f}), (Vector3{-2.0f, 6.0f, 4.0f}));
    eye->GetTransform()->SetPosition({0.0f, 6.0f, 0.0f});
    follow->SetSwipeRatio(2.0f);
    // A time of 0 is refused, as the timed pan test shows, so no code 2 turns up below.
    follow->DoTimeSwipePos(0.0f, 0.0f, 0.0f, 0.0f, true);
    // The ratio of 2 makes the swipe 6 along x and -4 along z. The box stops z at -3, which gives
    // the target (6, 6, -3).
    follow->Swipe(3.0f, -2.0f);
    Step(200);
    // A smooth pan ends near its target, not on it.
    const float left = (Position() - Vector3{6.0f, 6.0f, -3.0f}).Magnitude();
    EXPECT_GT(left, 0.0f);
    EXPECT_LE(left, std::sqrt(0.1f));
    EXPECT_THAT(moveCodes, testing::ElementsAre(1));
}

TEST_F(UISceneCameraTest, APinchThatWouldSinkToTheFloorOfTheBoxGoesTheStartDirectionInstead) {
    follow->SetLimitRect({-10.0f, 0.0f, -10.0f}, {10.0f, 10.0f, 10.0f});
    eye->GetTransform()->SetPosition({0.0f, 5.0f, 0.0f});
    follow->SetPinchDir({0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f});
    // Ten units down from height 5 would reach -5, below the floor at 0. The camera goes ten units
    // along the first direction instead and keeps its height.
    follow->FingerPinch(10.0f);
    Step(100);
    EXPECT_LE((Position() - Vector3{0.0f, 5.0f, 10.0f}).Magnitude(), std::sqrt(0.1f));
    EXPECT_THAT(moveCodes, testing::ElementsAre(1));
}

TEST_F(UISceneCameraTest, ATimedPanEndsOnItsTargetAfterItsTimeAtAnyTimeScale) {
    follow->SetLimitRect({-20.0f, 0.0f, -20.0f}, {20.0f, 20.0f, 20.0f});
    LogCapture log;
    follow->DoTimeSwipePos(1.0f, 1.0f, 1.0f, 0.0f, true);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("DoTimeSwipePos Error")));
    // From 10.1 to 0.3 the interpolation rounds to a hair beside the target.
    eye->GetTransform()->SetPosition({10.1f, 10.0f, 0.0f});
    // With the time scale at 0 the pan can only finish if it runs on unscaled time.
    Time::SetTimeScale(0.0f);
    follow->DoTimeSwipePos(0.3f, 10.0f, 0.0f, 2.0f, true);
    // Two seconds are 100 frames of 0.02, so the pan is still under way after 99 and done by 101.
    Step(99);
    EXPECT_THAT(moveCodes, testing::IsEmpty());
    Step(2);
    EXPECT_EQ(Position(), (Vector3{0.3f, 10.0f, 0.0f}));
    EXPECT_THAT(moveCodes, testing::ElementsAre(2));
}

TEST_F(UISceneCameraTest, TurnsEndExactlyOnTheirTargetAndABadTimeLeavesARunningTurn) {
    Step();
    follow->ChangeAngle(30.0f, 20.0f);
    LogCapture log;
    follow->DoCameraTimeRotate(80.0f, 0.0f, 0.0f, true);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("DoTimeRotate Error")));
    // The smooth turn eases in by a hundredth a frame. Its end test counts rotations whose dot product exceeds
    // 0.999999 as the same, which holds from about 0.16 degrees on, long before a hundredth of a degree.
    const float sameDegrees = 2.0f * std::acos(0.999999f) * kRadToDeg;
    // The turn is counted from 45 and 10 degrees, although the constructor set 90 and 0. That is
    // about 18 degrees from the target, and shrinking it to 0.16 by a factor of 0.99 a frame takes
    // about 470 frames. The checks three frames before and after leave room for rounding.
    const float startDegrees =
        Quaternion::Angle(Quaternion::Euler(45.0f, 10.0f, 0.0f), Quaternion::Euler(30.0f, 20.0f, 0.0f));
    const int frames = static_cast<int>(std::ceil(std::log(sameDegrees / startDegrees) / std::log(0.99f)));
    Step(frames - 3);
    EXPECT_THAT(rotateCodes, testing::IsEmpty());
    Step(6);
    EXPECT_EQ(eye->GetTransform()->GetRotation(), Quaternion::Euler(30.0f, 20.0f, 0.0f));
    EXPECT_THAT(rotateCodes, testing::ElementsAre(1));

    follow->DoCameraTimeRotate(60.0f, 90.0f, 1.0f, true);
    // One second is 50 frames, so 49 are too few and 51 are enough.
    Step(49);
    EXPECT_EQ(rotateCodes.size(), 1u);
    Step(2);
    EXPECT_EQ(eye->GetTransform()->GetRotation(), Quaternion::Euler(60.0f, 90.0f, 0.0f));
    EXPECT_THAT(rotateCodes, testing::ElementsAre(1, 2));
}

TEST_F(UISceneCameraTest, ATapPicksAClickableBeforeTheGroundBehindIt) {
    // The box is one unit thick around -0.5, so its top face lies at height 0, straight below the
    // camera.
    AddBox({0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, GameLayers::Walkable);
    std::vector<std::string> heard;
    follow->ListenClickGround([&heard](const RaycastHit&) { heard.emplace_back("ground"); });
    WebGLBridge::OnSimpleTap(0, kScreenSide / 2.0f, kScreenSide / 2.0f);
    EXPECT_THAT(heard, testing::ElementsAre("ground"));
    // A clickable part without an owner hides neither the ground nor the owned parts behind it.
    AddBox({0.0f, 3.0f, 0.0f}, Vector3::kOne, GameLayers::Clickable)->GetGameObject()->AddComponent<Clickable>();
    WebGLBridge::OnSimpleTap(0, kScreenSide / 2.0f, kScreenSide / 2.0f);
    EXPECT_THAT(heard, testing::ElementsAre("ground", "ground"));

    const Handle<ClickableObject> crate = GameObject::Create("crate")->AddComponent<ClickableObject>();
    crate->SetClickListener([&heard] { heard.emplace_back("crate"); });
    // The lid lies at height 1, below the part without an owner at height 3, so the tap has to
    // pass through that one to reach it.
    const Handle<GameObject> lid = AddBox({0.0f, 1.0f, 0.0f}, Vector3::kOne, GameLayers::Clickable)->GetGameObject();
    // The lid is inactive while its part gets an owner, so the part is first enabled with the
    // owner already in place.
    lid->SetActive(false);
    lid->AddComponent<Clickable>()->SetOwner(crate);
    lid->SetActive(true);
    // Heard while disabled too.
    follow->SetEnabled(false);
    heard.clear();
    WebGLBridge::OnSimpleTap(0, kScreenSide / 2.0f, kScreenSide / 2.0f);
    EXPECT_THAT(heard, testing::ElementsAre("crate"));
}

}  // namespace
}  // namespace Lightfoot
