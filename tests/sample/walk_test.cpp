#include "client/shell/objects/game_layers.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/physics.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

constexpr auto kFrameTime = 50ms;

/// The hero in the village, walked by taps on the ground.
class WalkTest : public SampleTest {
protected:
    WalkTest() : SampleTest({480, 270}) {
        BeginBoot();
        WaitFor("login");
    }

    Vector3 GetHeroPosition() { return Eval<Vector3>("require('game/hero').transform.position"); }

    /// The ground under a point, as the hero's mover finds it.
    float GetGroundHeight(Vector3 point) {
        return Eval<float>(
            Format("require('game/hero').transform:GetComponent(MoveableObject):Height("
                   "Vellum.Layers.NameToLayer('Walkable'), Vellum.Vector3.New({0}, 0, {1}))",
                   point.x, point.z));
    }

    Vector2 ToScreen(Vector3 point) {
        return Eval<Vector3>(Format("Vellum.Camera.main:WorldToScreenPoint(Vellum.Vector3.New({0}, {1}, {2}))", point.x,
                                    point.y, point.z))
            .XY();
    }

    /// Taps the ground at the point, steps until the hero stands still, and returns the longest step of a frame.
    float WalkTo(Vector3 point) {
        point.y = GetGroundHeight(point);
        const Vector2 screen = ToScreen(point);
        // Where the tap's ray meets the ground, a pixel's width from the point.
        Physics::SyncTransforms();
        const auto hit =
            Physics::Raycast(Camera::GetMain()->ScreenPointToRay(screen), kInfinity, 1 << GameLayers::Walkable);
        if (!hit) {
            ADD_FAILURE() << "the tap misses the ground";
            return 0.0f;
        }
        point = hit->point;
        input.Tap(screen);
        Play();
        float longest = 0.0f;
        // A corner may take a frame without a step.
        for (int frame = 0, stillFrames = 0; frame < kMostFrames && stillFrames < 3; ++frame) {
            const Vector3 before = GetHeroPosition();
            Step(1, kFrameTime);
            const float step = (GetHeroPosition() - before).Magnitude();
            stillFrames = step == 0.0f ? stillFrames + 1 : 0;
            longest = std::max(longest, step);
        }
        const Vector3 end = GetHeroPosition();
        EXPECT_NEAR(end.x, point.x, 1e-3f);
        EXPECT_NEAR(end.z, point.z, 1e-3f);
        EXPECT_NEAR(end.y, GetGroundHeight(end), 1e-3f);
        return longest;
    }

    static constexpr int kMostFrames = 400;
};

TEST_F(WalkTest, ATapWalksTheHeroOnTheGroundToTheTappedPointAtAnyTimeScale) {
    LogIn();
    const Vector3 start = GetHeroPosition();
    const float atFullSpeed = WalkTo(start + Vector3{2.0f, 0.0f, 5.0f});
    EXPECT_GT(atFullSpeed, 0.0f);
    Run("Vellum.Time.timeScale = 0.2");
    const float atAFifth = WalkTo(start + Vector3{-1.0f, 0.0f, 12.0f});
    Run("Vellum.Time.timeScale = 1");
    EXPECT_NEAR(atAFifth, atFullSpeed, atFullSpeed * 0.01f);
}

TEST_F(WalkTest, ATapOnTheHeroTurnsHimToTheCameraAndWalksHimNowhere) {
    LogIn();
    const Vector3 start = GetHeroPosition();
    input.Tap(ToScreen(start + Vector3{0.0f, 1.0f, 0.0f}));
    Play();
    Step(40, kFrameTime);
    EXPECT_EQ(GetHeroPosition(), start);
    const Vector3 facing = Eval<Vector3>("require('game/hero').transform.forward");
    EXPECT_LT(facing.z, -0.99f);
}

TEST_F(WalkTest, TheCameraSwingsBehindTheHeroWalkingSidewaysAndStaysAboveTheGround) {
    LogIn();
    const auto cameraYaw = [this] { return Eval<float>("Vellum.Camera.main.transform.eulerAngles.y"); };
    const auto gameTime = [this] { return Eval<float>("Vellum.Time.time"); };
    input.Add(KeyInput{KeyCode::D, true}).NextFrame();
    Play();
    constexpr int kFrames = 40;
    constexpr int kSettled = 20;
    float settledYaw = 0.0f;
    float settledTime = 0.0f;
    for (int frame = 0; frame < kFrames; ++frame) {
        Step(1, kFrameTime);
        const Vector3 eye = Eval<Vector3>("Vellum.Camera.main.transform.position");
        EXPECT_GE(eye.y, GetGroundHeight(eye) + 1.5f - 1e-3f) << frame;
        const float pitch = Eval<float>("Vellum.Camera.main.transform.eulerAngles.x");
        EXPECT_GE(pitch, 15.0f - 1.0f) << frame;
        EXPECT_LE(pitch, 55.0f + 1.0f) << frame;
        if (frame == kSettled) {
            settledYaw = cameraYaw();
            settledTime = gameTime();
        }
    }
    const float swing = cameraYaw() - settledYaw;
    const float seconds = gameTime() - settledTime;
    input.Add(KeyInput{KeyCode::D, false}).NextFrame();
    Play();
    // Once the smoothing has caught up, the view turns toward the hero's back at 25 degrees a second of game time.
    EXPECT_GT(seconds, 0.0f);
    EXPECT_NEAR(swing / seconds, 25.0f, 0.5f);
}

}  // namespace
}  // namespace Lightfoot
