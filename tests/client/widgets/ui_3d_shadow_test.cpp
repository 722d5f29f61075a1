/*
 * Renders a wall with a square floating before it and checks where the shadow thrown by a UI model
 * lands. Show loads the scene and then the model from the prefab text a test gives it; IsShaded
 * draws a frame and samples one pixel of the middle row. The place of the shadow tells which light
 * was followed.
 */
#include "client/assets/objects/game_objects.h"
#include "client/scene/rscene_engine.h"
#include "client/widgets/models/ui_3d_model.h"
#include "engine/scene/game_object.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

/// A white wall that fills the view, in which the point (x, y) is at that pixel, lit by a scene light turned 45
/// degrees, with a green square before it that casts shadows.
class UI3DShadowTest : public SceneTest {
protected:
    void Show(std::string_view prefab) {
        // The camera sees 64 units, so x in the scene is x on the screen. The square covers 12 to
        // 20 and stands 20 units before the wall. The light has intensity 0: it gives a direction
        // but no brightness.
        const std::string objects = R"(
            {"kind": "Camera", "tag": "MainCamera", "position": [32, 32, -100], "orthographic": true, "orthographicSize": 32},
            {"kind": "Renderer", "position": [32, 32, 0], "rotation": [0, 180, 0], "scale": [64, 64, 1], "lightmapIndex": 0,
             "mesh": "env/tile.gltf", "meshBundle": "High", "material": "env/plain.material",
             "renderingLayerMask": "Default, ShadowReceive"},
            {"kind": "Light", "rotation": [0, 45, 0], "intensity": 0},
            {"kind": "Renderer", "link": "hero", "position": [16, 32, -20], "scale": [8, 8, 1], "mesh": "env/tile.gltf",
             "material": "env/green.material", "renderingLayerMask": "Default, ShadowCaster"})";
        StartWithArt({
            {"a.rscene", MakeScene(objects)},
            {"props/model.prefab", std::string(prefab)},
            {"env/caster.material", R"({"shader": {"$asset": "resources/shaders/projector_caster.shader"}})"},
            {"env/receiver.material", R"({"shader": {"$asset": "resources/shaders/projector_receiver.shader"}})"},
        });
        ASSERT_TRUE(LoadScene("a"));
        GameObjects::Create(
            "props", "model", false, [this](int, const Handle<GameObject>& made) { model = made; },
            LoadPriority::Normal);
        // The model arrives through the callback, so the handle stays empty until then.
        StepUntil([this] { return !!model; });
        Step(3);
    }

    bool IsShaded(int x) {
        Render();
        return frame.At(x, 32).r < 200;
    }

    Handle<GameObject> model;
};

// The light's angle has a tangent of 0.5, so over the 20 units to the wall the shadow moves 10
// sideways, from 16 to 26. The scene's 45 degrees would move it 20.
constexpr std::string_view kModelWithLight = R"({"components": [{"class": "UI3DShadow"}], "children": [
    {"name": "Shadow", "components": [{"class": "Projector", "orthographic": true, "orthographicSize": 16},
        {"class": "ShadowProjector", "offset": -10, "shadowCasterMaterialId": {"$material": "env/caster.material"},
         "shadowReceiveMatrialId": {"$material": "env/receiver.material"}}]},
    {"name": "Light", "components": [{"class": "Transform", "localRotation": [0, 26.565, 0]},
        {"class": "Light", "intensity": 0}]}]})";

TEST_F(UI3DShadowTest, TheShadowFallsAlongTheLightInsideTheModelAndNotTheScenes) {
    Show(kModelWithLight);
    const Handle<UI3DShadow> shadow = model->GetComponent<UI3DShadow>();
    ASSERT_TRUE(shadow);
    EXPECT_FALSE(IsShaded(26)) << "without a target the projector stays where it was made";
    shadow->SetTarget(RSceneEngine::GetLinkTransform("hero", false));
    // Along the scene's light the shadow would lie at 36; the model's own light is turned less.
    EXPECT_TRUE(IsShaded(26));
    // A shadow is 8 wide, so one around 26 ends at 30 and cannot reach this sample.
    EXPECT_FALSE(IsShaded(36));
    EXPECT_TRUE(IsShaded(16)) << "the caster itself";
}

TEST_F(UI3DShadowTest, AModelWithoutAProjectorIgnoresItsTarget) {
    Show(R"({"components": [{"class": "UI3DShadow"}]})");
    // There is no projector and no light below the component here, so the call must leave the wall
    // bright.
    model->GetComponent<UI3DShadow>()->SetTarget(RSceneEngine::GetLinkTransform("hero", false));
    EXPECT_FALSE(IsShaded(26));
    EXPECT_FALSE(IsShaded(36));
}

}  // namespace
}  // namespace Lightfoot
