/*
 * Checks looks that belong to a whole scene: a vertical fog that a second camera borrows, and a
 * switch between two light setups. Fog and render settings are global state, so the tests read
 * them there and not from the component. For the fog, a step lets the second camera look for it
 * first. The test then raises the camera's render events itself, so no frame has to be drawn.
 */
#include <gmock/gmock.h>

#include "client/actors/render/scene_looks.h"
#include "engine/graphics/shading/shader.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using Korbelt::VerticalFog;

class SceneLooksTest : public ClientTest {
protected:
    SceneLooksTest() { usesRGUI = false; }

    // Each fog gets a camera on its own object, added before it.
    static Handle<VerticalFog> AddFog(std::string_view name) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->AddComponent<Camera>();
        return object->AddComponent<VerticalFog>();
    }

    static Handle<Camera> AddSecondCamera() {
        const Handle<GameObject> object = GameObject::Create("Second");
        const Handle<Camera> camera = object->AddComponent<Camera>();
        object->AddComponent<VerticalFogAttach>();
        return camera;
    }

    // The keyword is global and would affect whatever is drawn next, which is why it has to be off
    // again once the camera has rendered.
    static bool IsFogOn() { return Shader::Globals().IsKeywordEnabled("ENABLE_VERTICAL_FOG"); }
};

TEST_F(SceneLooksTest, ASecondCameraRendersWithTheScenesOneFog) {
    StartClient();
    const Handle<VerticalFog> fog = AddFog("Main");
    const Handle<Camera> second = AddSecondCamera();
    Step();
    EXPECT_EQ(second->GetGameObject()->GetComponent<VerticalFogAttach>()->GetVerticalFog(), fog);
    second->onPreRender.Invoke();
    EXPECT_TRUE(IsFogOn());
    second->onPostRender.Invoke();
    EXPECT_FALSE(IsFogOn());
}

TEST_F(SceneLooksTest, ASceneWithTwoFogsIsReportedAndGivesTheSecondCameraNone) {
    StartClient();
    AddFog("Valley");
    AddFog("Cave");
    const Handle<Camera> second = AddSecondCamera();
    Step();
    // One error comes for each fog, in the order they were made and with the name of its object at
    // the end.
    EXPECT_THAT(logs.TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Single VerticalFog Expected! Multi InValley"),
                                     testing::HasSubstr("Single VerticalFog Expected! Multi InCave")));
    // With two candidates the camera takes neither, so rendering it leaves the keyword off.
    second->onPreRender.Invoke();
    EXPECT_FALSE(IsFogOn());
}

TEST_F(SceneLooksTest, TheLastSetupSwitchedOnIsShown) {
    StartClient();
    SceneLightSwitch& lights = *GameObject::Create("Lights")->AddComponent<SceneLightSwitch>();
    lights.warm = {.ambientIntensity = 0.5f,
                   .ambientGroundColor = Color::kRed,
                   .fog = true,
                   .lightGroup = GameObject::Create("Warm")};
    lights.cool = {
        .ambientIntensity = 2.0f, .ambientGroundColor = Color::kBlue, .lightGroup = GameObject::Create("Cool")};
    lights.ActiveWarm();
    // The repeated call must leave the warm setup on and not toggle it.
    lights.ActiveWarm();
    EXPECT_TRUE(lights.warm.lightGroup->IsActiveSelf());
    EXPECT_FALSE(lights.cool.lightGroup->IsActiveSelf());
    EXPECT_EQ(RenderSettings::Get().ambientGroundColor, Color::kRed);
    EXPECT_TRUE(RenderSettings::Get().fog);
    lights.ActiveCool();
    EXPECT_FALSE(lights.warm.lightGroup->IsActiveSelf());
    EXPECT_EQ(RenderSettings::Get().ambientIntensity, 2.0f);
    // The cool setup does not mention fog, so switching to it has to clear the fog of the warm
    // one.
    EXPECT_FALSE(RenderSettings::Get().fog);
}

}  // namespace
}  // namespace Lightfoot
