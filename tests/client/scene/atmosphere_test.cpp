/*
 * Checks fog, sky and projected shadows by rendering a small scene and reading pixels back.
 * ShowWall loads a white wall in front of an orthographic camera at one unit to the pixel, then
 * creates the prefab that a test passes in and keeps it in thing. The tests add components or
 * drive those of the prefab, move the clock on by hand, and compare colours at chosen points.
 * Because scene units and pixels agree, the expected places follow from the positions and
 * directions in the scene.
 */
#include "client/assets/objects/game_objects.h"
#include "client/render/frame/features.h"
#include "client/scene/atmosphere/shadow_projector.h"
#include "client/scene/atmosphere/sky.h"
#include "client/scene/atmosphere/vertical_fog.h"
#include "engine/assets/field_reader.h"
#include "engine/graphics/view/camera.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/game_object.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

using Korbelt::AreaAtmosphere;
using Korbelt::VerticalFog;

class AtmosphereTest : public SceneTest {
protected:
    /// A white wall that fills the view, in which the point (x, y) is at that pixel, and a template to put before it.
    void ShowWall(std::string_view prefab = "{}", std::string_view moreObjects = {}) {
        // Format takes single braces for its own, so those of the JSON are doubled here.
        // moreObjects goes in as an argument, so it is written with plain braces and has to bring
        // its own leading comma.
        const std::string objects = Format(R"(
            {{"kind": "Camera", "tag": "MainCamera", "position": [32, 32, -100], "orthographic": true, "orthographicSize": 32}},
            {{"kind": "Renderer", "position": [32, 32, 0], "rotation": [0, 180, 0],
              "scale": [64, 64, 1], "lightmapIndex": 0,
              "mesh": "env/tile.gltf", "meshBundle": "High", "material": "env/plain.material",
              "renderingLayerMask": "Default, ShadowReceive"}} {0})",
                                           moreObjects);
        StartWithArt({
            {"a.rscene", MakeScene(objects)},
            {"props/thing.prefab", std::string(prefab)},
            {"env/caster.material", R"({"shader": {"$asset": "resources/shaders/projector_caster.shader"}})"},
            {"env/receiver.material", R"({"shader": {"$asset": "resources/shaders/projector_receiver.shader"}})"},
        });
        ASSERT_TRUE(LoadScene("a"));
        // The new object arrives through the callback, so thing stays empty until that has run,
        // and the wait below depends on it.
        GameObjects::Create(
            "props", "thing", false, [this](int, const Handle<GameObject>& made) { thing = made; },
            LoadPriority::Normal);
        StepUntil([this] { return !!thing; });
        Step(3);
    }

    Handle<GameObject> thing;
};

TEST_F(AtmosphereTest, NestedFogAreasEndAtTheOriginalValues) {
    ShowWall();
    const Handle<VerticalFog> fog = Camera::GetMain()->GetGameObject()->AddComponent<VerticalFog>();
    // The third value is the top of the fog. At 20 it covers the point at height 10 and leaves the
    // one at 30 white, while the areas' top of 40 covers both.
    fog->values = {Color::kRed, 1.0f, 20.0f, 19.0f};
    const auto addArea = [](Color color, float seconds) {
        const Handle<AreaAtmosphere> area = GameObject::Create()->AddComponent<AreaAtmosphere>();
        area->values = {color, 1.0f, 40.0f, 39.0f};
        area->transmitTime = seconds;
        return area;
    };
    const Handle<AreaAtmosphere> valley = addArea(Color::kGreen, 1.0f);
    const Handle<AreaAtmosphere> cave = addArea(Color::kBlue, 0.0f);
    const auto expectColors = [&](Color low, Color middle) {
        Render();
        EXPECT_TRUE(PixelIs(32, 10, low));
        EXPECT_TRUE(PixelIs(32, 30, middle));
    };
    expectColors(Color::kRed, Color::kWhite);
    EXPECT_FALSE(Shader::Globals().IsKeywordEnabled("ENABLE_VERTICAL_FOG"));

    valley->OnTriggerEnter({});
    cave->OnTriggerEnter({});
    // No time passes in this frame, so the blue can only be there because the cave's transmit time
    // is zero. The cave was entered last and wins over the valley.
    Step(1, 0ms);
    expectColors(Color::kBlue, Color::kBlue);
    cave->OnTriggerExit({});
    // The valley is still entered, so its green returns and not the red of the fog; 1100 ms
    // outlasts its blend of one second.
    Advance(1100ms);
    expectColors(Color::kGreen, Color::kGreen);

    // Coming back half-way through the blend must not make the mixture the fog's own.
    valley->OnTriggerExit({});
    Advance(500ms);
    // Half of the one second brings the top half-way from 40 back to 20, which is 30.
    EXPECT_NEAR(fog->values.top, 30.0f, 1.0f);
    valley->OnTriggerEnter({});
    valley->OnTriggerExit({});
    Advance(1100ms);
    expectColors(Color::kRed, Color::kWhite);
    EXPECT_EQ(fog->values.top, 20.0f);

    fog->SetEnabled(false);
    expectColors(Color::kWhite, Color::kWhite);
}

TEST_F(AtmosphereTest, ALeaveWithoutAnEntryKeepsNoLaterVisitorOutOfTheFogArea) {
    ShowWall();
    const Handle<VerticalFog> fog = Camera::GetMain()->GetGameObject()->AddComponent<VerticalFog>();
    fog->values = {Color::kRed, 1.0f, 20.0f, 19.0f};
    const Handle<AreaAtmosphere> area = GameObject::Create()->AddComponent<AreaAtmosphere>();
    area->values = {Color::kGreen, 1.0f, 40.0f, 39.0f};
    area->transmitTime = 0.0f;
    Step(1, 0ms);

    // Nobody is inside yet. If these two leaves took a count of visitors down to -2, the entry
    // below would only raise it to -1, and the top would never become 40.
    area->OnTriggerExit({});
    area->OnTriggerExit({});
    Step(1, 0ms);
    EXPECT_EQ(fog->values.top, 20.0f);
    area->OnTriggerEnter({});
    Step(1, 0ms);
    EXPECT_EQ(fog->values.top, 40.0f);
    area->OnTriggerExit({});
    Step(1, 0ms);
    EXPECT_EQ(fog->values.top, 20.0f);
}

TEST_F(AtmosphereTest, TheGradientSkyBlendsAndShowsItsMoon) {
    ShowWall(R"({"components": [{"class": "Sky", "SkyboxShader": {"$asset": "shaders/gradient_sky.shader"},
        "SkyGradient": {"colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#0000FF", "time": 0.5}]},
        "MoonAlpha": 1, "MoonRotX": 0, "MoonRotY": 180, "SpaceAlpha": 1}]})");
    Features::SetOverrideSkybox(nullptr);
    Camera::GetMain()->orthographic = false;
    // A mask of zero keeps every object out of the picture, the wall included, so that only the
    // background is measured.
    Camera::GetMain()->cullingMask = 0;
    Render();
    EXPECT_TRUE(PixelIs(4, 4, Color::kRed));
    EXPECT_TRUE(PixelIs(4, 60, Color::kBlue));
    EXPECT_TRUE(PixelIs(32, 32, Color::kWhite));

    const Handle<Sky> sky = thing->GetComponent<Sky>();
    const Gradient green{{{Color::kGreen, 0.0f}}, {}};
    sky->StartBlending(&green);
    sky->UpdateBlending(0.5f);
    Render();
    EXPECT_TRUE(PixelIs(4, 4, {0.5f, 0.5f, 0.0f}));
    // Stopping half-way ends at the target gradient instead of going back: the upper pixel, blue
    // at first, is now fully green.
    sky->StopBlending();
    Render();
    EXPECT_TRUE(PixelIs(4, 60, Color::kGreen));
}

TEST_F(AtmosphereTest, TheGradientSkyRemakesItsRampAtANewSize) {
    ShowWall(R"({"components": [{"class": "Sky", "SkyboxShader": {"$asset": "shaders/gradient_sky.shader"},
        "SkyGradient": {"colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#0000FF", "time": 1}]}}]})");
    Features::SetOverrideSkybox(nullptr);
    Render();
    // Looks the texture up again on each call, so that a ramp put in place of the old one is seen.
    const auto getRamp = [] { return RenderSettings::Get().skybox->GetMainTexture(); };
    EXPECT_EQ(getRamp()->GetHeight(), 32);

    FieldValue edit;
    edit["TextureSize"] = std::string("_128x1");
    FieldReader reader(edit, "Sky", UnknownFields::Refuse);
    // Writes the edit into the live component; the next render has to notice the new size by
    // itself.
    thing->GetComponent<Sky>()->VisitFields(reader);
    ASSERT_FALSE(reader.Finish());
    Render();
    Texture2D* ramp = getRamp()->As<Texture2D>();
    ASSERT_EQ(ramp->GetHeight(), 128);
    EXPECT_EQ(ramp->GetPixel(0, 127), Color::kBlue);
}

TEST_F(AtmosphereTest, AProjectorThrowsItsTargetsShadowAlongTheTurnedLight) {
    ShowWall(R"({"components": [{"class": "Projector", "orthographic": true, "orthographicSize": 16},
        {"class": "ShadowProjector", "offset": -10, "shadowCasterMaterialId": {"$material": "env/caster.material"},
         "shadowReceiveMatrialId": {"$material": "env/receiver.material"}}]})",
             R"(, {"kind": "Light", "rotation": [0, 45, 0], "intensity": 0},
        {"kind": "Renderer", "link": "hero", "position": [16, 32, -20], "scale": [8, 8, 1], "mesh": "env/tile.gltf",
         "material": "env/green.material", "renderingLayerMask": "Default, ShadowCaster"})");
    Run(R"(Vellum.GameObject.Find('thing(Clone)'):GetComponent(ShadowProjector)
               :SetTarget(RSceneEngine.GetLinkTransform('hero', false)))");
    // The wall is white, so a low red value means shadow. The target covers x from 12 to 20 and
    // hides neither of the pixels asked for.
    const auto isShaded = [&](int x) {
        Render();
        return frame.At(x, 32).r < 200;
    };
    // The light is turned by 45 degrees, so over the 20 units from target to wall the shadow moves
    // 20 to the right: from 16 to 36.
    EXPECT_TRUE(isShaded(36));
    EXPECT_FALSE(isShaded(26));
    // Now x grows by half of z, so the same 20 units move the shadow by 10 only, from 16 to 26.
    thing->GetComponent<ShadowProjector>()->SetLightForward({0.5f, 0.0f, 1.0f});
    EXPECT_TRUE(isShaded(26));
    thing->SetActive(false);
    EXPECT_FALSE(isShaded(26));
}

}  // namespace
}  // namespace Lightfoot
