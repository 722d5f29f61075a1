/*
 * Runs render features one at a time over simple lit quads and checks the screen, or the texture a
 * feature fills, against geometry worked out by hand. White ambient light shows the quads in their
 * full colours without a sun, so whatever differs comes from the feature. A test puts its
 * component in the scene, lists it in the settings or registers it with Features for a pass event,
 * and then renders. The pixel helpers read the member frame, and some tests assign another
 * texture's pixels to it to inspect that instead. The later tests count draws and render textures
 * and follow effects over time.
 */
#include "client/render/features/blur_new_f4.h"
#include "client/render/features/character_light_feature.h"
#include "client/render/features/projection.h"
#include "client/render/features/srp_mat_height_fog.h"
#include "client/render/features/ssao.h"
#include "client/render/features/tool_features.h"
#include "client/render/instancing/gpu_instances.h"
#include "client/render/reflections/srp_scene_planar_reflections.h"
#include "client/render/scenery/toon_clouds.h"
#include "client/render/srp_engine.h"
#include "client/render/targets/render_textures.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/view/render_settings.h"
#include "tests/support/pipeline_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

constexpr RectInt kScreen{0, 0, 64, 64};

class RenderFeaturesTest : public PipelineTest {
protected:
    RenderFeaturesTest() { RenderSettings::Get().SetAmbientLight(Color::kWhite); }

    static Handle<MeshRenderer> AddLitQuad(RectInt region, Color color = Color::kWhite, float z = 0.0f) {
        return AddQuad(region, MakeContentMaterial("phong_lit", color), z);
    }

    /// It looks along z at the square of 32 pixels in the middle of the screen.
    static Handle<Projector> AddProjector() {
        const Handle<Projector> projector = GameObject::Create()->AddComponent<Projector>();
        projector->GetTransform()->SetPosition({32, 32, -20});
        projector->orthographic = true;
        // The size is half the height, so the square runs from 16 to 48 on both axes.
        projector->orthographicSize = 16.0f;
        projector->material = MakeContentMaterial("projector_receiver", Color::kRed);
        return projector;
    }

    Handle<Camera> camera = AddCamera();
};

TEST_F(RenderFeaturesTest, HeightFogLiesLowAndOnlyForTheMainCamera) {
    AddLitQuad(kScreen);
    const auto fog = GameObject::Create()->AddComponent<SrpMatHeightFog>();
    fog->heightColor = Color::kRed;
    fog->fogRate = 1.0f;
    fog->heightStart = 20.0f;
    fog->heightEnd = 40.0f;
    fog->depthEnd = 60.0f;
    Render();
    // Fog is complete up to heightStart and gone from heightEnd on; the rows between fade and are
    // left unchecked.
    EXPECT_TRUE(RegionIs({0, 0, 64, 20}, Color::kRed));
    EXPECT_TRUE(RegionIs({0, 40, 64, 24}, Color::kWhite));

    fog->heightColor = Color::kBlue;
    Render();
    // A changed field has no effect by itself: the picture stays red until SetDirt is called.
    EXPECT_TRUE(PixelIs(5, 5, Color::kRed));
    fog->SetDirt();
    Render();
    EXPECT_TRUE(PixelIs(5, 5, Color::kBlue));

    // The second camera draws the same wall over the whole screen, so fog would show here if it
    // were not limited to the main camera.
    const Handle<Camera> other = AddCamera("Untagged");
    Render();
    EXPECT_TRUE(RegionIs(kScreen, Color::kWhite));
    other->SetEnabled(false);
    fog->SetEnabled(false);
    Render();
    EXPECT_TRUE(RegionIs(kScreen, Color::kWhite));
}

TEST_F(RenderFeaturesTest, CharacterLightReachesOnlyCharacterMaterials) {
    RenderSettings::Get().SetAmbientLight(Color::kBlack);
    // Only the left quad's material gets the keyword, and with black ambient light nothing else
    // can brighten either quad.
    AddLitQuad({0, 0, 32, 64})->GetSharedMaterial()->EnableKeyword("ENABLE_CHARACTER_LIGHT");
    AddLitQuad({32, 0, 32, 64});
    const auto light = GameObject::Create()->AddComponent<CharacterLightFeature>();
    light->amibentColor = Color::kGreen;
    light->intensity = 0.5f;
    Render();
    EXPECT_TRUE(PixelIs(28, 32, {0, 0.5f, 0}));
    EXPECT_TRUE(PixelIs(36, 32, Color::kBlack));

    light->intensity = -1.0f;
    Render();
    // A negative intensity is raised to 0 in the public field itself while rendering.
    EXPECT_EQ(light->intensity, 0.0f);
    EXPECT_TRUE(RegionIs(kScreen, Color::kBlack));
}

TEST_F(RenderFeaturesTest, OcclusionDarkensCreasesOneFrameLate) {
    camera->farClipPlane = 200.0f;
    AddLitQuad(kScreen);
    AddLitQuad({24, 24, 16, 16}, Color::kWhite, -3.0f);
    const Handle<SSAO> ssao = SettingsAsset::CreateInstance<SSAO>();
    ssao->useSSAO = true;
    ssao->samleRadius = 6.0f;
    ssao->intensity = 2.0f;
    settings->renderFeatures = {ssao};
    settings->MarkDirty();
    Render();
    // The first frame has no occlusion to use yet, hence the plain white; the second one shows it.
    EXPECT_TRUE(RegionIs(kScreen, Color::kWhite));

    Render();
    // These two columns touch the left edge of the nearer quad, which starts at 24. The regions
    // below stay white: one ends 10 pixels away from that edge, beyond the sample radius of 6, and
    // the other is in the middle of the raised quad.
    EXPECT_LT(AverageOf({22, 26, 2, 12}).r, 0.8f);
    EXPECT_TRUE(RegionIs({0, 0, 14, 64}, Color::kWhite));
    EXPECT_TRUE(RegionIs({28, 28, 8, 8}, Color::kWhite));

    ssao->useSSAO = false;
    Render();
    EXPECT_TRUE(RegionIs(kScreen, Color::kWhite));
}

TEST_F(RenderFeaturesTest, BlurSoftensItsCopyAndLeavesTheScreenSharp) {
    AddLitQuad({0, 0, 32, 64});
    const auto copy = Object::Create<RenderTexture>(RenderTextureDescriptor{64, 64});
    BlurNewF4 blur("Test");
    blur.SetOverrideDestRt(copy, RtDimensionSize::Full);
    Features::AddFeature(&blur, CameraTagFlag::MainCamera, PassEvent::AfterRenderingTransparents, false);
    const auto greyAtTheEdge = [&](int count) {
        blur.SetValueAll(8.0f, count);
        Render();
        EXPECT_TRUE(RegionIs({32, 0, 32, 64}, Color::kBlack));
        // The screen is checked first, because from here on the pixel helpers read the blurred
        // copy.
        frame = copy->ReadPixels();
        return AverageOf({34, 0, 2, 64}).r;
    };
    // No blur passes leave an exact copy, so the two columns just right of the edge at 32 are
    // still black.
    EXPECT_EQ(greyAtTheEdge(0), 0.0f);
    EXPECT_THAT(greyAtTheEdge(3), testing::AllOf(testing::Gt(0.05f), testing::Lt(0.5f)));
    EXPECT_TRUE(PixelIs(2, 32, Color::kWhite));
    // Even a huge count has to end near the mean of the white and black halves, neither fading out
    // nor growing brighter.
    EXPECT_NEAR(greyAtTheEdge(1000), 0.5f, 0.1f);
}

TEST_F(RenderFeaturesTest, ProjectorPaintsItsFrustumTheRightWayUp) {
    const Handle<MeshRenderer> wall = AddLitQuad(kScreen);
    const Handle<Projector> projector = AddProjector();
    PixelImage corner(2, 2, {});
    // Only the upper right texel is white, so the paint must land in the upper right quarter of
    // the square, from 32 to 48. A flipped or mirrored projection would hit another quarter.
    corner.At(1, 1) = ToColor32(Color::kWhite);
    const Handle<Texture2D> texture = Texture2D::Create(corner);
    texture->SetFilterMode(FilterMode::Point);
    projector->material->SetMainTexture(texture);
    projector->material->EnableKeyword("ENABLE_DECAL");
    Projection projection;
    Features::AddFeature(&projection, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques, false);

    // At a distance of 20 this angle spans 16 units to each side, so perspective covers the same
    // square as the orthographic size and both turns share one expectation.
    projector->fieldOfView = 2.0f * std::atan(16.0f / 20.0f) * kRadToDeg;
    for (const bool isOrthographic : {true, false}) {
        projector->orthographic = isOrthographic;
        projection.SetProjector(projector);
        Render();
        EXPECT_TRUE(RegionIs({32, 32, 16, 16}, Color::kRed));
        EXPECT_EQ(CountPixels(Color::kRed), 16 * 16);
    }
    projector->ignoreLayers = 1 << wall->GetGameObject()->GetLayer();
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 0);
}

TEST_F(RenderFeaturesTest, ShadowProjectorShadesReceiversBehindCasters) {
    const auto addLayer = [](const Handle<MeshRenderer>& renderer, RenderingLayerMask layer) {
        // Keeping Default lets the quad still be drawn as part of the normal scene.
        renderer->SetRenderingLayerMask(ToUnderlying(RenderingLayerMask::Default | layer));
    };
    addLayer(AddLitQuad({0, 32, 64, 32}), RenderingLayerMask::ShadowReceive);
    AddLitQuad({0, 0, 64, 32});
    addLayer(AddLitQuad({20, 24, 8, 16}, Color::kBlue, -10.0f), RenderingLayerMask::ShadowCaster);
    const Handle<Projector> projector = AddProjector();
    projector->GetTransform()->SetPosition({12, 32, -20});
    // Turned by 45 degrees, the light moves one unit in x for each unit in z. The caster covers x
    // 20 to 28 ten units before the wall, so its shadow falls on 30 to 38, and from row 32 to 40
    // where the wall receives it. The red region checked below keeps one pixel inside these
    // limits.
    projector->GetTransform()->SetRotation(Quaternion::Euler({0, 45, 0}));

    QXShadowProject shadow;
    shadow.SetProjector(projector, MakeContentMaterial("projector_caster"), RtDimensionSize::Full);
    Features::AddFeature(&shadow, CameraTagFlag::MainCamera, PassEvent::BeforeEarlyDrawPass, false);
    // The same feature is registered twice, since it works in two steps: casters are captured
    // before the scene is drawn, and receivers are painted after the opaque quads.
    Features::AddFeature(&shadow, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques, false);
    Render();
    EXPECT_TRUE(RegionIs({31, 33, 6, 6}, Color::kRed));
    EXPECT_TRUE(RegionIs({30, 0, 34, 32}, Color::kWhite));
    EXPECT_TRUE(RegionIs({40, 32, 24, 32}, Color::kWhite));

    shadow.SetIsDraw(false);
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 0);
}

TEST_F(RenderFeaturesTest, InterfaceProjectorCapturesItsLayerAndKeepsTheScene) {
    settings->quality.forceMainCameraIntermediate = true;
    AddLitQuad(kScreen, Color::kGreen);
    const Handle<Camera> uiCamera = AddCamera("UICamera");
    uiCamera->clearFlags = CameraClearFlags::Depth;
    uiCamera->cullingMask = 0;
    // Only layer 0 remains visible to the main camera, so the captured quad cannot reach the
    // screen by that way.
    camera->cullingMask = 1;
    AddQuad({16, 16, 16, 32}, MakeBlended(MakeContentMaterial("unlit")))->GetGameObject()->SetLayer(GameLayers::UI3D);

    QXShadowProject shadow;
    shadow.SetProjector(AddProjector(), MakeContentMaterial("projector_caster"), RtDimensionSize::Full);
    shadow.SetIsInUI(true);
    Features::AddFeature(&shadow, CameraTagFlag::UICamera, PassEvent::BeforeEarlyDrawPass, false);
    Render();
    EXPECT_TRUE(RegionIs(kScreen, Color::kGreen));
    frame = Shader::Globals().GetTexture("_ProjectionShadowTexture")->As<RenderTexture>()->ReadPixels();
    // The quad covers columns 16 to 32 of the projector's square from 16 to 48, which is the left
    // half of the texture over its full height.
    EXPECT_NEAR(AverageOf({0, 0, 32, 64}).r, 1.0f, kColorTolerance);
    EXPECT_NEAR(AverageOf({32, 0, 32, 64}).r, 0.0f, kColorTolerance);
}

TEST_F(RenderFeaturesTest, ToolCopiesTheFrameWithoutChangingIt) {
    AddLitQuad(kScreen, Color::kGreen);
    const auto tool = GameObject::Create()->AddComponent<ToolParamsSetting>();
    Render();
    EXPECT_TRUE(RegionIs(kScreen, Color::kGreen));
    frame = tool->GetFrameTexture()->ReadPixels();
    EXPECT_TRUE(RegionIs({0, 0, 128, 128}, Color::kGreen));
    tool->SetEnabled(false);
    // The texture must be gone as soon as the component is disabled, without waiting for another
    // frame.
    EXPECT_FALSE(tool->GetFrameTexture());
}

TEST_F(RenderFeaturesTest, ThousandInstancesAreOneDrawEachWithItsLightmapOffset) {
    constexpr int kColumns = 32;
    const auto setLightmap = [](Color even, Color odd) {
        PixelImage image(2, 1, ToColor32(even));
        image.At(1, 0) = ToColor32(odd);
        RenderSettings::Get().lightmaps = {{Texture2D::Create(image)}};
    };
    SRPScene::InstancingDrawItem item{MakeQuadMesh(), MakeContentMaterial("phong_lit"), false, {}, 0};
    for (int index = 0; index < 1000; ++index) {
        const Vector3 center{index % kColumns * 2.0f + 1.0f, index / kColumns * 2.0f + 1.0f, 0.0f};
        item.matrices.push_back(Matrix4x4::TRS(center, Quaternion::kIdentity, Vector3::kOne * 2.0f));
        // A scale of zero makes each instance read a single point of the lightmap: 0.25 and 0.75
        // are the centres of its two texels, so even instances take the first colour and odd ones
        // the second.
        item.lightmapScaleOffsets.push_back({0.0f, 0.0f, index % 2 == 0 ? 0.25f : 0.75f, 0.5f});
    }
    Render();
    const int idleDraws = Graphics::GetLastFrameStatistics().drawCalls;

    setLightmap(Color::kRed, Color::kGreen);
    const auto scene = GameObject::Create()->AddComponent<SRPScene>();
    scene->SetInstances({item});
    Render();
    EXPECT_EQ(Graphics::GetLastFrameStatistics().drawCalls, idleDraws + 1);
    // Each instance covers 2 by 2 pixels, so 500 of each colour give 2000.
    EXPECT_EQ(CountPixels(Color::kRed), 2000);
    EXPECT_EQ(CountPixels(Color::kGreen), 2000);
    // This pixel belongs to column 7 of row 31, which is instance 31 * 32 + 7 = 999, the last one
    // and odd.
    EXPECT_TRUE(PixelIs(14, 62, Color::kGreen));

    scene->SetEnabled(false);
    Render();
    EXPECT_TRUE(RegionIs(kScreen, Color::kBlack));

    // The next scene brings lightmaps of its own.
    setLightmap(Color::kBlue, Color::kBlue);
    scene->SetEnabled(true);
    Render();
    EXPECT_EQ(CountPixels(Color::kBlue), 4000);
}

TEST_F(RenderFeaturesTest, TargetCountStaysFlatOverFramesAndARestart) {
    const Handle<SSAO> ssao = SettingsAsset::CreateInstance<SSAO>();
    ssao->useSSAO = true;
    ssao->rtSize = RtDimensionSize::Percent20;
    settings->renderFeatures = {ssao};
    settings->MarkDirty();
    const auto runScene = [&] {
        const Handle<GameObject> water = AddQuad({0, 0, 8, 8}, MakeContentMaterial("water"))->GetGameObject();
        water->AddComponent<SRPScenePlanarReflections>()->planars = {water};
        water->AddComponent<ToolParamsSetting>();
        QXShadowProject shadow;
        shadow.SetProjector(AddProjector(), MakeContentMaterial("projector_caster"), RtDimensionSize::Percent50);
        Features::AddFeature(&shadow, CameraTagFlag::MainCamera, PassEvent::BeforeEarlyDrawPass, false);
        // Many frames make a target that is created anew each time show up in the count.
        Step(150);
        const size_t count = Object::FindAll(ClassOf<RenderTexture>()).size();
        Object::DestroyImmediate(water);
        // The first number was taken while everything was in use, the second after the water is
        // destroyed but with the shadow feature still alive.
        return std::pair(count, RenderTextures::GetTotalRtCount());
    };
    const auto first = runScene();
    // Equal pairs mean that a second scene adds no targets; the last run asks the same of an
    // engine that was shut down and started again.
    EXPECT_EQ(runScene(), first);
    SRPEngine::DisposeEngine();
    SRPEngine::StartUpEngine();
    EXPECT_EQ(runScene(), first);
}

TEST_F(RenderFeaturesTest, CloudsTakeTurnsAndSwellInBetween) {
    // The list begins with an empty entry, which must neither take a turn nor disturb the four
    // clouds added below.
    ToonCloudConfig config{.animTime = 2.0f, .maxCount = 2, .gos = {{}}};
    std::vector<Handle<MeshRenderer>> clouds;
    for (int index = 0; index < 4; ++index) {
        clouds.push_back(AddQuad({index * 16, 0, 8, 8}, MakeContentMaterial("toon_cloud")));
        clouds.back()->GetSharedMaterial()->SetVector("_CloudParams0", {2.0f, 0.0f, 0.0f, 1.0f});
        config.gos.push_back(clouds.back()->GetGameObject());
    }
    const auto sky = GameObject::Create()->AddComponent<ToonCloudSetting>();
    // The component is disabled while its configuration is filled in, so that enabling it starts
    // from the complete list.
    sky->SetEnabled(false);
    sky->toonCloudConfigs = {config};
    sky->SetEnabled(true);

    // One is always half a lifetime ahead of the other, so one is full as the other comes.
    for (int turn = 0; turn < 3; ++turn) {
        Render();
        EXPECT_EQ(std::ranges::count_if(clouds, [](const auto& cloud) { return !cloud->IsForceRenderingOff(); }), 2);
        // Two renderers are on, yet the white area is that of one full cloud, 8 * 8 = 64: the
        // other is only just starting.
        EXPECT_EQ(CountPixels(Color::kWhite), 64);
        // One second is half of animTime, so each turn meets the next cloud at its full size.
        Advance(1s);
    }
}

}  // namespace
}  // namespace Lightfoot
