/*
 * Runs the driver that lets a developer walk an actor through a bare scene, with scripted keys and
 * taps in place of a player. Adding the driver asks the template loader for the camera rig, the
 * actor and the shadow; later steps turn input into movement over the walkable layer. The loader,
 * the physics scene and the running-game hook are shared, so the fixture and the tests restore
 * what they replace. Positions are read from the driver's player after enough frames have passed.
 */
#include "client/devtools/tools/scene_driver.h"

#include <gmock/gmock.h>

#include "app/client.h"
#include "client/actors/cameras/camera_follow.h"
#include "client/actors/movement/actor_qing_gong.h"
#include "client/actors/movement/moveable_object.h"
#include "client/devtools/tools/developer_tools.h"
#include "client/scene/atmosphere/shadow_projector.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/view/camera.h"
#include "engine/math/formatters.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

/// A test scene without the game: a floor of walkable ground 20 units across around the origin, and the driver's
/// three templates when the test hands them out.
class SceneDriverTest : public EngineTest {
protected:
    SceneDriverTest() {
        Client::RegisterClasses();
        // The layers have to be defined before the floor is put on one of them.
        GameLayers::DefineAll();
        input = &ScriptedInput::Install();
        const Handle<GameObject> floor = GameObject::Create("floor");
        floor->SetLayer(GameLayers::Walkable);
        // A box one unit high centred at -0.5 has its top at y = 0, and a size of 20 puts its
        // edges at 10 units either way.
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    }

    void TearDown() override {
        // The loader set by HandOutTemplates holds a pointer to this fixture, so it is replaced
        // before the fixture goes.
        SceneDriver::SetTemplateLoader({});
        ActorQingGong::OnGameStop();
        EngineTest::TearDown();
    }

    /// The camera rig, the actor and the shadow, as templates.
    void HandOutTemplates() {
        const Handle<GameObject> rig = GameObject::CreateTemplate("CameraFollow");
        rig->AddComponent<CameraFollow>();
        const Handle<GameObject> eye = GameObject::CreateTemplate("Camera");
        // The camera hangs below the rig, which is why the tests reach CameraFollow through
        // GetComponentInParent.
        eye->GetTransform()->SetParent(rig->GetTransform(), false);
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        const Handle<GameObject> actor = GameObject::CreateTemplate("10001");
        const Handle<GameObject> shadow = GameObject::CreateTemplate("HardShadowProjector");
        shadow->AddComponent<ShadowProjector>();
        // The handles are captured by copy, since these locals are gone when the driver asks. Each
        // request is noted in asked, in order, and any name but the first two gets the shadow.
        SceneDriver::SetTemplateLoader([=, this](std::string_view bundleName, std::string_view assetName) {
            asked.push_back(std::string(bundleName) + ":" + std::string(assetName));
            return assetName == "CameraFollow.prefab" ? rig : assetName == "10001.prefab" ? actor : shadow;
        });
    }

    Handle<SceneDriver> AddDriver() { return GameObject::Create("driver")->AddComponent<SceneDriver>(); }

    // Requires a driver that has made its player.
    Vector3 PlayerPosition(const Handle<SceneDriver>& driver) const {
        return driver->Player()->GetTransform()->GetPosition();
    }

    LogCapture logs;
    ScriptedInput* input = nullptr;
    std::vector<std::string> asked;
};

TEST_F(SceneDriverTest, TheEditorLoaderHasNoTemplatesSoTheDriverStopsAtItsFirst) {
    const Handle<SceneDriver> driver = AddDriver();
    EXPECT_THAT(logs.TakeErrors(),
                ElementsAre("[SceneDriver] No template uis/view/scene_load_prefab, CameraFollow.prefab"));
    EXPECT_FALSE(driver->Player());
    // The key reaches the driver on a later frame; with no player to move, the steps must pass
    // without a crash.
    input->Add(KeyInput{.key = KeyCode::W, .down = true}).NextFrame();
    Step(3);
    EXPECT_TRUE(driver) << "without an actor the frames do nothing";
}

TEST_F(SceneDriverTest, InARunningGameTheDriverRemovesItself) {
    // The hook needs to answer true only while the driver is being added, because that is when it
    // is asked. It is put back before the step, after which the driver is gone.
    const auto before = std::exchange(DeveloperGame::IsRunning, [] { return true; });
    const Handle<SceneDriver> driver = AddDriver();
    DeveloperGame::IsRunning = before;
    Step();
    EXPECT_FALSE(driver);
    EXPECT_TRUE(logs.GetErrors().empty());
}

TEST_F(SceneDriverTest, WithTheTemplatesTheKeysWalkTheActorOverWalkableGroundOnly) {
    HandOutTemplates();
    const Handle<SceneDriver> driver = AddDriver();
    ASSERT_TRUE(driver->Player());
    EXPECT_THAT(asked,
                ElementsAre("uis/view/scene_load_prefab:CameraFollow.prefab", "actors/role/10001_prefab:10001.prefab",
                            "misc/projector_prefab:HardShadowProjector.prefab"));
    EXPECT_TRUE(driver->Player()->GetComponent<MoveableObject>());
    const Handle<CameraFollow> follow = Camera::GetMain()->GetGameObject()->GetComponentInParent<CameraFollow>();
    EXPECT_EQ(follow->GetTarget(), driver->Player()->GetTransform());

    // W walks the way that the camera looks, flattened, once the rig has taken its place; S the other way.
    Step();
    const Vector3 looking = Camera::GetMain()->GetTransform()->GetForward();
    // The height is left out before normalising, as the camera looks down at an angle but the
    // actor walks on the plane.
    const Vector2 ahead = Vector2{looking.x, looking.z}.Normalized();
    input->Add(KeyInput{.key = KeyCode::W, .down = true}).NextFrame();
    Step(30);
    const Vector3 walked = PlayerPosition(driver);
    // The dot product with ahead is the distance walked forward and the cross product below the
    // drift sideways. With ahead (0, 1) and a walk to x = 0.02, z = 2, they are 2 and 0.02.
    EXPECT_GT(walked.x * ahead.x + walked.z * ahead.y, 1.0f);
    EXPECT_NEAR(walked.x * ahead.y - walked.z * ahead.x, 0.0f, 0.05f) << "straight ahead";

    // W is released in the same frame that presses S, so the two do not pull against each other.
    input->Add(KeyInput{.key = KeyCode::W, .down = false}).Add(KeyInput{.key = KeyCode::S, .down = true}).NextFrame();
    Step(300);
    const Vector3 back = PlayerPosition(driver);
    EXPECT_LT(back.x * ahead.x + back.z * ahead.y, -1.0f);
    // The floor is a square, so the larger of the two coordinates is compared with the edge at 10,
    // not the distance from the centre.
    EXPECT_LT(std::max(std::abs(back.x), std::abs(back.z)), 10.0f)
        << "a step whose target has no walkable ground only turns the actor, so it stays on the floor";
}

TEST_F(SceneDriverTest, ATapOnWalkableGroundWalksThereAndATapOnNothingDoesNothing) {
    HandOutTemplates();
    const Handle<SceneDriver> driver = AddDriver();
    // The rig gets time to take its place first, since the screen point below holds for the
    // camera's pose at that moment.
    Step(30);
    const Handle<Camera> camera = Camera::GetMain();
    const Vector3 spot{3.0f, 0.0f, 3.0f};
    const Vector2 screen = camera->WorldToScreenPoint(spot).XY();
    // Checks the set-up: the point must lie over the floor as seen by the camera, or a walk that
    // fails would say nothing about the driver. The shift turns the layer number into a mask.
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(screen), kInfinity, 1 << GameLayers::Walkable);
    ASSERT_TRUE(hit);
    input->Tap(screen);
    Step(200);
    EXPECT_NEAR(PlayerPosition(driver).x, spot.x, 0.1f);
    EXPECT_NEAR(PlayerPosition(driver).z, spot.z, 0.1f);

    // Without the floor the same tap meets no walkable ground.
    GameObject::Find("floor")->SetActive(false);
    // The actor already stands at the spot, so the check is that a tap without a hit sends it
    // nowhere else.
    input->Tap(screen);
    Step(100);
    EXPECT_NEAR(PlayerPosition(driver).x, spot.x, 0.1f);
    EXPECT_NEAR(PlayerPosition(driver).z, spot.z, 0.1f);
}

}  // namespace
}  // namespace Lightfoot
