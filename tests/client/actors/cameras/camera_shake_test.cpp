#include <gmock/gmock.h>

#include "base/random.h"
#include "client/actors/cameras/bindings.h"
#include "client/actors/cameras/camera_classes.h"
#include "client/actors/cameras/camera_shake.h"
#include "client/rgui/core/bindings.h"
#include "engine/math/matrix.h"
#include "engine/scene/time.h"
#include "script/engine/bindings.h"
#include "script/script_state.h"
#include "tests/support/pipeline_test.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

constexpr RectInt kLeftHalf{0, 0, 32, 64};

/// A shake that moves the view sideways by up to `distance` pixels of the pixel camera, and does not turn it.
CameraShakeValues Sideways(float distance, int numberOfShakes = 3) {
    return {.numberOfShakes = numberOfShakes,
            .shakeAmount = {1.0f, 0.0f, 0.0f},
            .rotationAmount = {},
            .distance = distance,
            .speed = 20.0f,
            .decay = 0.0f};
}

/// The degrees by which the camera's view differs from that of its transform.
float TurnOfView(const Camera& camera, const Matrix4x4& rest) {
    return Quaternion::Angle(Quaternion::kIdentity, (camera.GetWorldToCameraMatrix() * rest.Inverse()).GetRotation());
}

/// The pixel camera looks at a white left half, with a shake on its object.
class CameraShakeTest : public PipelineTest {
protected:
    CameraShakeTest() {
        RegisterCameraClasses();
        Random::Shared().Seed(7);
        AddQuad(kLeftHalf, MakeColorMaterial(Color::kWhite));
        shake = camera->GetGameObject()->AddComponent<CameraShake>();
    }

    /// The x of the first black pixel right of the white in the middle row.
    int FindEdge() const {
        int x = 0;
        while (x < kScreenSide && frame.At(x, kScreenSide / 2).r < 128) {
            ++x;
        }
        while (x < kScreenSide && frame.At(x, kScreenSide / 2).r >= 128) {
            ++x;
        }
        return x;
    }

    Handle<Camera> camera = AddCamera();
    Handle<CameraShake> shake;
};

TEST_F(CameraShakeTest, MovesThePictureButNeverTheTransformAndGivesTheViewBack) {
    const Vector3 position = camera->GetTransform()->GetPosition();
    const Matrix4x4 rest = camera->GetWorldToCameraMatrix();
    int started = 0;
    int completed = 0;
    shake->cameraShakeStarted.Add([&] { ++started; });
    shake->allCameraShakesCompleted.Add([&] { ++completed; });
    int callbacks = 0;
    CameraShake::Shake(Sideways(8.0f), [&] { ++callbacks; });
    EXPECT_TRUE(CameraShake::GetIsShaking());

    std::set<int> edges;
    while (CameraShake::GetIsShaking()) {
        Render();
        edges.insert(FindEdge());
        ASSERT_EQ(camera->GetTransform()->GetPosition(), position);
    }
    // Both ways, by up to eight pixels.
    EXPECT_LE(*edges.begin(), 26);
    EXPECT_GE(*edges.rbegin(), 38);
    EXPECT_THAT((std::vector{started, completed, callbacks}), testing::ElementsAre(1, 1, 1));
    EXPECT_EQ(camera->GetWorldToCameraMatrix(), rest);
    Render();
    EXPECT_EQ(FindEdge(), 32);
}

TEST_F(CameraShakeTest, OverlappingShakesOfOneCameraAverageAndTheFirstToEndOnlyLeaves) {
    // Each camera's shakes are averaged: a still shake beside a moving one halves its offset and its turn.
    const Handle<Camera> twin = AddCamera();
    // The last view of each camera in each frame.
    std::map<Camera*, std::map<int, std::pair<Vector3, float>>> views;
    shake->cameraShake.Add([&](Handle<Camera> shaken, Vector3 offset, Quaternion rotation) {
        views[shaken.Get()][Time::GetFrameCount()] = {offset, Quaternion::Angle(Quaternion::kIdentity, rotation)};
    });
    shake->cameras = {camera, twin};
    CameraShake::Shake({.numberOfShakes = 3, .rotationAmount = {2.0f, 3.0f, 0.0f}, .distance = 5.0f, .speed = 20.0f});
    shake->cameras = {twin};
    int stillEnds = 0;
    CameraShake::Shake({.numberOfShakes = 1, .shakeAmount = {}, .rotationAmount = {}, .speed = 20.0f},
                       [&] { stillEnds = Time::GetFrameCount(); });
    Step(60);

    const auto& alone = views[camera.Get()];
    const auto& together = views[twin.Get()];
    ASSERT_EQ(together.size(), alone.size());
    ASSERT_GT(stillEnds, alone.begin()->first + 10);
    ASSERT_LT(stillEnds, alone.rbegin()->first - 10);
    for (const auto& [frameCount, view] : alone) {
        // The still shake ends after its one cycle, and from there on the twin shakes as the camera does.
        const float share = frameCount <= stillEnds ? 0.5f : 1.0f;
        const auto& [offset, degrees] = together.at(frameCount);
        EXPECT_NEAR(Vector3::Distance(offset, view.first * share), 0.0f, 1e-5f) << frameCount;
        EXPECT_NEAR(degrees, view.second * share, 0.01f) << frameCount;
    }
    EXPECT_GT(std::next(alone.begin())->second.first.Magnitude(), 0.1f);
}

TEST_F(CameraShakeTest, AFadeOutEasesBackFromTheShakeWithoutTurningByTheCamerasOwnRotation) {
    camera->GetTransform()->SetRotation(Quaternion::Euler(10.0f, 40.0f, 0.0f));
    const Matrix4x4 rest = camera->GetWorldToCameraMatrix();
    int callbacks = 0;
    CameraShake::Shake({.numberOfShakes = 20, .rotationAmount = {2.0f, 2.0f, 3.0f}}, [&] { ++callbacks; });
    Step(7);
    const float shaken = TurnOfView(*camera, rest);
    EXPECT_GT(shaken, 0.2f);
    const Matrix4x4 lastShaken = camera->GetWorldToCameraMatrix();
    CameraShake::CancelShake(0.5f);
    EXPECT_TRUE(CameraShake::GetIsCancelling());
    // It begins where the shake left the view, roll included.
    EXPECT_LT(TurnOfView(*camera, lastShaken), 0.01f);
    float last = shaken;
    while (CameraShake::GetIsCancelling()) {
        Step();
        EXPECT_LE(TurnOfView(*camera, rest), last + 0.01f);
        last = TurnOfView(*camera, rest);
    }
    EXPECT_FALSE(CameraShake::GetIsShaking());
    EXPECT_EQ(camera->GetWorldToCameraMatrix(), rest);
    Step(100);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CameraShakeTest, CancellingAtOnceHandsTheViewBackAndCallsNoOne) {
    const Matrix4x4 rest = camera->GetWorldToCameraMatrix();
    int callbacks = 0;
    CameraShake::Shake(Sideways(8.0f), [&] { ++callbacks; });
    Step(3);
    EXPECT_NE(camera->GetWorldToCameraMatrix(), rest);
    CameraShake::CancelShake();
    EXPECT_EQ(camera->GetWorldToCameraMatrix(), rest);
    EXPECT_FALSE(CameraShake::GetIsShaking());
    // Once nothing shakes, a cancel has nothing to do.
    CameraShake::CancelShake(1.0f);
    EXPECT_FALSE(CameraShake::GetIsCancelling());
    Step(100);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CameraShakeTest, ShortAndEmptyShakesEndWhenTheyShould) {
    struct Case {
        CameraShakeValues values;
        int framesUntilTheEnd;
    };
    const Case cases[] = {
        // No cycle at all: it ends within the call.
        {{.numberOfShakes = 0}, 0},
        // Speed 0 lasts the shortest shake, a tenth of a second: the cycle ends in the first step after it, and the
        // shake in the next.
        {{.numberOfShakes = 1, .speed = 0.0f}, 7},
        // Everything decays in the first cycle, so the next step finds nothing left.
        {{.numberOfShakes = 5, .speed = 2.0f * std::numbers::pi_v<float> / 0.1f, .decay = 2.0f}, 7},
    };
    for (const Case& item : cases) {
        int frames = -1;
        CameraShake::Shake(item.values, [&] { frames = 0; });
        int stepped = 0;
        while (frames < 0 && stepped < 100) {
            Step();
            ++stepped;
        }
        EXPECT_EQ(stepped, item.framesUntilTheEnd) << item.values.numberOfShakes;
    }
}

TEST_F(CameraShakeTest, TheCurrentInstanceIsTheLastMadeAndOutlivesTheDestructionOfAnEarlierOne) {
    const Handle<CameraShake> second = GameObject::Create("second")->AddComponent<CameraShake>();
    EXPECT_EQ(CameraShake::GetInstance(), second);
    // Without a camera of its own it shakes the main camera.
    EXPECT_THAT(second->cameras, testing::ElementsAre(camera));
    Object::Destroy(Handle<Object>(shake.Get()));
    Step();
    EXPECT_EQ(CameraShake::GetInstance(), second);
    Object::Destroy(Handle<Object>(second.Get()));
    Step();
    EXPECT_FALSE(CameraShake::GetInstance());
    CameraShake::Shake();
    EXPECT_FALSE(CameraShake::GetIsShaking());

    camera->GetGameObject()->SetTag("Untagged");
    Step();
    GameObject::Create("alone")->AddComponent<CameraShake>();
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("Camera Shake: No cameras assigned in the inspector!"));
}

TEST_F(CameraShakeTest, ScriptsShakeByTheNumberOfTheirArguments) {
    ScriptState lua;
    for (const auto bind : {BindEngine, BindRGUICore, BindCameras}) {
        lua.Bind(bind);
    }
    const auto run = [&lua](std::string_view code) { EXPECT_EQ(GetScriptError(lua, code), ""); };
    run(R"(
        assert(CameraShake.instance ~= nil)
        CameraShake.instance.distance = 0.5
        ended = 0
        CameraShake.Shake(function() ended = ended + 1 end)
    )");
    EXPECT_TRUE(CameraShake::GetIsShaking());
    Step(200);
    EXPECT_EQ(Evaluate<int>(lua, "ended"), 1);
    run(R"(
        CameraShake.Shake(2, Vellum.Vector3.New(1, 1, 0), Vellum.Vector3.New(0, 0, 0), 0.2, 30, 0.1, 1, false,
                          function() ended = ended + 1 end)
        CameraShake.CancelShake(0.2)
    )");
    EXPECT_TRUE(CameraShake::GetIsCancelling());
    EXPECT_EQ(shake->distance, 0.5f);
    Step(200);
    EXPECT_FALSE(CameraShake::GetIsShaking());
    EXPECT_EQ(Evaluate<int>(lua, "ended"), 1);
}

}  // namespace
}  // namespace Lightfoot
