/*
 * Renders simple scenes and compares single pixels with brightness worked out by hand, for main
 * and additional lights, lightmaps and cascaded shadows. The lighting tests use a wall that fills
 * the picture, so a pixel's position is also its place on the wall. The shadow tests set up ground
 * and roofs once, then change settings and call ExpectShadows, which renders and probes a shaded
 * and a lit point for each cascade. The last test checks the limits of the cascade splits without
 * rendering.
 */
#include "client/render/frame/shader_names.h"
#include "engine/assets/resources.h"
#include "engine/graphics/view/render_settings.h"
#include "tests/support/pipeline_test.h"

namespace Lightfoot {
namespace {

class LightingTest : public PipelineTest {
protected:
    static Handle<Light> AddLamp(Vector3 position, Color color) {
        const Handle<Light> lamp = GameObject::Create("Lamp")->AddComponent<Light>();
        lamp->GetTransform()->SetPosition(position);
        lamp->color = color;
        lamp->range = 16.0f;
        return lamp;
    }

    Handle<Camera> camera = AddCamera();
    Handle<MeshRenderer> wall = AddQuad({0, 0, 64, 64}, MakeContentMaterial("phong_lit"));
};

TEST_F(LightingTest, EveryShaderCompilesWithAllItsKeywords) {
    std::vector<PropertyId> keywords;
    for (const Handle<Object>& object : Object::FindAll(ClassOf<Shader>())) {
        Shader& shader = *object->As<Shader>();
        for (const ShaderPass& pass : shader.GetPasses()) {
            keywords.insert(keywords.end(), pass.keywords.begin(), pass.keywords.end());
        }
        // The list keeps growing, so a shader is also warmed up with the keywords of those before
        // it and must put up with names it does not declare.
        EXPECT_TRUE(shader.WarmUp(keywords)) << shader.GetName();
    }
    EXPECT_FALSE(keywords.empty());
}

TEST_F(LightingTest, MainLightIsTheSunOrElseTheBrightest) {
    const Handle<Light> dim = AddSun();
    dim->color = Color::kRed;
    dim->intensity = 0.25f;
    const Handle<Light> bright = AddSun({0, 60, 0});
    bright->color = Color::kGreen;
    for (const Handle<Light>& main : {bright, dim}) {
        Render();
        EXPECT_EQ(Shader::Globals().GetColor("_MainLightColor"), main->GetFinalColor());
        // Both lights add to the pixel whichever is the main one: red gives its intensity of 0.25,
        // green is turned by 60 degrees and gives cos 60 = 0.5. The global colour is what tells
        // the roles apart.
        EXPECT_TRUE(PixelIs(32, 32, {0.25f, 0.5f, 0}));
        // Set at the end of the round, so the first round picks by brightness and the second obeys
        // this setting.
        RenderSettings::Get().sun = dim;
    }
}

TEST_F(LightingTest, LampsLightWhatIsInTheirRangeUpToTheLimit) {
    AddLamp({12.5f, 32.5f, -4}, Color::kRed);
    AddSun()->color = {0, 0, 0.25f};
    AddLamp({52.5f, 32.5f, -4}, Color::kGreen);
    Render();
    // The lamp is 4 units in front of this pixel's centre with a range of 16, so it gives (1 - 4 /
    // 16) squared = 0.5625. The middle of the wall is 20 units from both lamps and gets the sun's
    // blue alone.
    EXPECT_TRUE(PixelIs(12, 32, {0.5625f, 0, 0.25f}));
    EXPECT_TRUE(PixelIs(32, 32, {0, 0, 0.25f}));
    EXPECT_TRUE(PixelIs(52, 32, {0, 0.5625f, 0.25f}));

    for (int count = 0; count < 40; ++count) {
        // Black lamps take up places in the count without changing the picture: 42 lamps are
        // offered and 32 are used.
        AddLamp({32, 32, -4}, Color::kBlack);
    }
    Render();
    EXPECT_EQ(Shader::Globals().GetVector("_AdditionalLightsCount").x, 32.0f);
}

TEST_F(LightingTest, LightmapReplacesTheAmbientLightAndASubtractiveMainLight) {
    RenderSettings::Get().SetAmbientLight(Color::kBlue);
    RenderSettings::Get().lightmaps = {{Texture2D::Create(PixelImage(1, 1, ToColor32(Color::kGreen)))}};
    const Handle<Light> sun = AddSun();
    sun->color = Color::kRed;
    Render();
    // Each source has a channel of its own: blue is ambient, red the sun, green the lightmap. The
    // lightmap first removes the blue, which leaves yellow, and the subtractive sun then takes its
    // red away.
    EXPECT_TRUE(PixelIs(32, 32, Color::kMagenta));

    wall->SetLightmapIndex(0);
    Render();
    EXPECT_TRUE(PixelIs(32, 32, Color::kYellow));

    sun->lightmapBakeType = LightmapBakeType::Mixed;
    sun->mixedLightingMode = MixedLightingMode::Subtractive;
    sun->shadows = LightShadows::Hard;
    Render();
    EXPECT_TRUE(PixelIs(32, 32, Color::kGreen));
}

/// A camera that looks along the ground, and above its view one small roof for each of the four cascades.
class ShadowTest : public PipelineTest {
protected:
    static constexpr float kRoofDistances[] = {1.8f, 5.5f, 13.0f, 36.0f};

    ShadowTest() : PipelineTest(192, 192) {
        settings->shadow.shadowmapResolution = ShadowmapResolution::Resolution1024;
        camera->orthographic = false;
        camera->GetTransform()->SetLocalPose({0, 2, 0}, Quaternion::Euler(25, 0, 0), Vector3::kOne);
        camera->backgroundColor = Color::kBlue;
        sun->shadows = LightShadows::Hard;
        AddFlat({0, 0, 0}, 400.0f);
        for (const float distance : kRoofDistances) {
            // The sun shines straight down, so a shadow is as large as its roof. It reaches 0.25
            // of the distance to either side, and the lit point at 0.4 lies outside: at 36 the
            // shadow ends at x = 9 and the probe is at 14.4.
            AddFlat({0, 30, distance}, distance * 0.5f)
                ->SetRenderingLayerMask(ToUnderlying(RenderingLayerMask::Default | RenderingLayerMask::ShadowCaster));
        }
    }

    static Handle<MeshRenderer> AddFlat(Vector3 center, float side) {
        const Handle<MeshRenderer> renderer = AddMesh(MakeQuadMesh(), MakeContentMaterial("phong_lit"));
        renderer->GetTransform()->SetLocalPose(center, Quaternion::Euler(90, 0, 0), {side, side, 1});
        return renderer;
    }

    testing::AssertionResult GroundIs(float x, float z, float brightness) const {
        const Vector3 pixel = camera->WorldToScreenPoint({x, 0, z});
        return PixelIs(ToInt(pixel.x), ToInt(pixel.y), {brightness, brightness, brightness}) << " at " << z;
    }

    void ExpectShadows(float brightness) {
        Render();
        for (const float distance : kRoofDistances) {
            EXPECT_TRUE(GroundIs(0, distance, brightness));
            EXPECT_TRUE(GroundIs(distance * 0.4f, distance, 1.0f));
        }
    }

    Handle<Camera> camera = AddCamera();
    Handle<Light> sun = AddSun({90, 0, 0});
};

TEST_F(ShadowTest, CastersOutsideTheViewShadowTheGroundInEveryCascade) {
    using enum ShadowCascadesOption;
    // The map is as high as the configured resolution except with two cascades, which need half of
    // it.
    for (const auto& [cascades, height] : {std::pair(FourCascades, 1024), {TwoCascades, 512}, {NoCascades, 1024}}) {
        settings->shadow.shadowCascades = cascades;
        ExpectShadows(0.0f);
        EXPECT_EQ(Shader::Globals().GetTexture("_MainLightShadowmapTexture")->GetHeight(), height);
        EXPECT_EQ(Shader::Globals().IsKeywordEnabled(ShaderKeywordStrings::MainLightShadowCascades),
                  cascades != NoCascades);
    }
}

TEST_F(ShadowTest, SoftShadowsFollowTheLightsStrengthAndCastersDoNotShadowThemselves) {
    sun->shadows = LightShadows::Soft;
    sun->shadowStrength = 0.75f;
    // Now the ground is in the caster mask as well. Its lit points must still read 1.0, while the
    // strength of 0.75 leaves 0.25 in the shade.
    settings->shadow.renderingLayerMask = RenderingLayerMask::Default;
    ExpectShadows(0.25f);
}

TEST_F(ShadowTest, OnlyTheFirstCameraOfTheFrameHasShadows) {
    ExpectShadows(0.0f);
    // The lower depth makes this camera draw first, so the camera that is measured comes second
    // and loses its shadows.
    AddCamera("Untagged")->depth = -1.0f;
    ExpectShadows(1.0f);
}

TEST_F(ShadowTest, ResolveDarkensTheImageAndKeepsItsDepth) {
    settings->shadow.useScreenShadow = true;
    // A blended red sheet below the ground is drawn after it. It stays hidden as long as the
    // resolve keeps the ground's depth; otherwise red would spoil the grey values.
    const Handle<MeshRenderer> buried = AddFlat({0, -1, 0}, 400.0f);
    buried->SetSharedMaterial(MakeBlended(MakeContentMaterial("unlit", Color::kRed)));
    ExpectShadows(0.5f);
}

TEST(PipelineShadowSettingTest, KeepsTheSplitsInOrder) {
    using enum ShadowCascadesOption;
    // With four cascades a third split of 70 is cut to 50 and a first split of 0 raised to 0.01.
    // With fewer cascades the splits that are not needed become 0.
    const std::tuple<ShadowCascadesOption, Vector3, Vector3> cases[] = {{FourCascades, {8, 30, 70}, {8, 30, 50}},
                                                                        {FourCascades, {0, 40, 45}, {0.01f, 40, 45}},
                                                                        {TwoCascades, {60, 10, 20}, {50, 0, 0}},
                                                                        {NoCascades, {5, 10, 20}, {1, 0, 0}}};
    for (const auto& [cascades, given, expected] : cases) {
        PipelineShadowSetting setting{
            .shadowCascades = cascades, .csSplit1 = given.x, .csSplit2 = given.y, .csSplit3 = given.z};
        setting.Update();
        EXPECT_EQ((Vector3{setting.csSplit1, setting.csSplit2, setting.csSplit3}), expected);
    }
}

}  // namespace
}  // namespace Lightfoot
