/*
 * Renders a white screen through a camera with a fade component and reads the brightness back
 * while time advances. A trigger switches the camera on, takes the process value from 1 down to 0
 * in about a second and back up in another, then switches camera and component off. The last test
 * covers the shared instance instead, which belongs to the first component for as long as that one
 * lives.
 */
#include <gmock/gmock.h>

#include "client/actors/cameras/camera_classes.h"
#include "client/actors/cameras/camera_fade_in_and_out.h"
#include "client/render/post/volume_components.h"
#include "tests/support/pipeline_test.h"

namespace Lightfoot {
namespace {

constexpr RectInt kScreen{0, 0, 64, 64};
const PropertyId kProcessId = "_Process";

/// A white screen, seen by a camera that fades.
class CameraFadeTest : public PipelineTest {
protected:
    // The camera classes are registered before the component is added, and the shader is set
    // before any test triggers a fade.
    CameraFadeTest() {
        RegisterCameraClasses();
        AddQuad(kScreen, MakeColorMaterial(Color::kWhite));
        fade = camera->GetGameObject()->AddComponent<CameraFadeInAndOut>();
        fade->shader = MakeContentMaterial("camera_fade")->GetShader();
    }

    // Draws a frame and averages the whole screen. One channel is enough, since the picture only
    // moves between white and black.
    float Brightness() {
        Render();
        return AverageOf(kScreen).r;
    }

    float Process() const { return fade->GetMaterial()->GetFloat(kProcessId); }

    Handle<Camera> camera = AddCamera();
    Handle<CameraFadeInAndOut> fade;
};

TEST_F(CameraFadeTest, ATriggerDarkensItsCameraToBlackAndBackInTwiceItsTimeThenSwitchesItOff) {
    // Adding the component leaves the camera off; it is the trigger that turns it on.
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_EQ(CameraFadeInAndOut::GetInstance(), fade);
    fade->TriggerFade();
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_GT(Brightness(), 0.95f);

    Advance(480ms);
    const float halfway = Brightness();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.9f);
    // 480 + 500 = 980 ms, just before the turning point at one second, so the picture is almost
    // black.
    Advance(500ms);
    EXPECT_LT(Process(), 0.05f);
    EXPECT_LT(Brightness(), 0.05f);

    // 1880 ms in total: nearly bright again and still running. The next 200 ms pass the two-second
    // end.
    Advance(900ms);
    EXPECT_GT(Process(), 0.85f);
    EXPECT_TRUE(camera->IsEnabled());
    Advance(200ms);
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_FALSE(fade->IsEnabled());
    EXPECT_EQ(fade->GetFadeProcess(), 1.0f);
}

TEST_F(CameraFadeTest, DarkensACameraWhosePostProcessingWouldDrawTheScreenLast) {
    const Handle<VolumeProfile> profile = Object::Create<VolumeProfile>();
    camera->GetGameObject()->AddComponent<Volume>()->sharedProfile = profile;
    // Bloom makes the camera run post-processing, so the fade has to darken the result of that as
    // well.
    profile->GetOrAdd<Bloom>()->intensity.Override(1.0f);
    fade->TriggerFade();
    EXPECT_GT(Brightness(), 0.95f);
    Advance(980ms);
    EXPECT_LT(Process(), 0.05f);
    EXPECT_LT(Brightness(), 0.05f);
}

TEST_F(CameraFadeTest, ASecondTriggerStartsAgainFromTheTopWithoutEndingTheFirst) {
    fade->TriggerFade();
    Advance(1500ms);
    // Half a second into the way back, the process is near 0.5.
    EXPECT_LT(fade->GetFadeProcess(), 0.6f);
    fade->TriggerFade();
    EXPECT_EQ(fade->GetFadeProcess(), 1.0f);
    Advance(1000ms);
    // 2.5 seconds after the first trigger, past the end the first fade would have had. The camera
    // is still on and the picture is at its darkest, so the second trigger replaced the first
    // schedule.
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_LT(fade->GetFadeProcess(), 0.05f);
}

TEST_F(CameraFadeTest, ASecondFadeLogsAndTakesOverOnlyOnceTheFirstIsGone) {
    const Handle<GameObject> other = GameObject::Create("Other");
    other->AddComponent<CameraFadeInAndOut>();
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("请不要重复实例化单例")));
    EXPECT_EQ(CameraFadeInAndOut::GetInstance(), fade);

    Object::Destroy(camera->GetGameObject());
    // The instance is released when the destruction is carried out in this step; a component
    // created afterwards can then take its place.
    Step();
    EXPECT_FALSE(CameraFadeInAndOut::GetInstance());
    const Handle<CameraFadeInAndOut> third = GameObject::Create("Third")->AddComponent<CameraFadeInAndOut>();
    EXPECT_EQ(CameraFadeInAndOut::GetInstance(), third);
}

}  // namespace
}  // namespace Lightfoot
