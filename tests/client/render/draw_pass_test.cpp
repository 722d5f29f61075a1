/*
 * Renders small scenes of flat quads on a screen of 64 by 64 and compares pixels, draw counts and
 * camera sizes with values worked out by hand. The fixture gives each test a sun and a main camera
 * that sees every layer but the interface; a test adds quads, changes settings, calls Render and
 * reads the frame back. One unit is one pixel and a smaller z is nearer, so the rectangles given
 * to AddQuad are also the ones RegionIs checks.
 */
#include "client/render/frame/cameras.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/render/settings/pipeline_settings.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/image.h"
#include "tests/support/pipeline_test.h"

namespace Lightfoot {
namespace {

constexpr RectInt kWholeScreen{0, 0, 64, 64};

class DrawPassTest : public PipelineTest {
protected:
    DrawPassTest() { mainCamera->cullingMask = ~(1 << GameLayers::UI); }

    /// An interface camera over the scene, which sees a canvas with one image.
    void AddInterface(Rect area, Color color) {
        const Handle<Camera> camera = AddCamera("UICamera");
        // Clearing depth alone keeps the colours that the scene has left beneath the interface.
        camera->clearFlags = CameraClearFlags::Depth;
        camera->cullingMask = 1 << GameLayers::UI;
        const Handle<Canvas> canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->GetGameObject()->SetLayer(GameLayers::UI);
        canvas->SetWorldCamera(camera);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        const Handle<RectTransform> rect = GameObject::CreateWithRect("Image")->GetRectTransform();
        rect->SetParent(canvas->GetTransform(), false);
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, area.x, area.width);
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, area.y, area.height);
        rect->GetGameObject()->AddComponent<Image>()->SetColor(color);
    }

    /// Its left half is a hole.
    static Handle<Material> MakeCutOut(Color color) {
        PixelImage image(2, 1, Color32::kWhite);
        image.At(0, 0).a = 0;
        const Handle<Material> material = MakeContentMaterial("phong_lit", color);
        material->SetMainTexture(Texture2D::Create(image));
        // With point filtering the alpha jumps from 0 to 1 in the middle of the quad, where
        // smoothing would smear the edge.
        material->GetMainTexture()->SetFilterMode(FilterMode::Point);
        material->EnableKeyword("ENABLE_ALPHA_TEST");
        material->SetRenderQueue(RenderQueue::kAlphaTest);
        return material;
    }

    // Member initialisers run before the constructor body, which is why the body above can already
    // set the mask of this camera.
    Handle<Camera> mainCamera = AddCamera();
    Handle<Light> sun = AddSun();
};

TEST_F(DrawPassTest, DrawsLitTransparentAndInterfaceInOneFrameWhateverTheTarget) {
    sun->intensity = 0.5f;
    AddQuad({0, 0, 32, 64}, MakeContentMaterial("phong_lit", Color::kRed));
    AddQuad({16, 0, 32, 64}, MakeBlended(MakeContentMaterial("unlit", Color::kBlue.WithAlpha(0.5f))), -1);
    AddInterface({0, 48, 64, 16}, Color::kGreen);

    for (const bool usesIntermediate : {false, true}) {
        settings->quality.forceMainCameraIntermediate = usesIntermediate;
        Render();
        EXPECT_TRUE(RegionIs({0, 0, 16, 48}, {0.5f, 0, 0}));
        EXPECT_TRUE(RegionIs({16, 0, 16, 48}, {0.25f, 0, 0.5f}));
        EXPECT_TRUE(RegionIs({48, 0, 16, 48}, Color::kBlack));
        EXPECT_TRUE(RegionIs({0, 48, 64, 16}, Color::kGreen));
    }
}

TEST_F(DrawPassTest, HalvesTheSceneBeneathASharpInterface) {
    settings->quality.mainCameraResolution = RtDimensionSize::Percent50;
    AddQuad({0, 0, 32, 64}, MakeContentMaterial("phong_lit"));
    AddInterface({11, 0, 1, 64}, Color::kGreen);
    Render();

    EXPECT_EQ(Cameras::GetMainCameraWidth(), 32);
    EXPECT_EQ(Cameras::GetMainCameraPixelWidth(), 64);
    // The scene has 32 columns, 16 of them white. The centre of screen pixel 31 falls at 31.5 / 2
    // = 15.75, between the white texel centre at 15.5 and the black one at 16.5, which gives 0.75;
    // pixel 32 falls at 16.25 and gives 0.25.
    EXPECT_TRUE(PixelIs(31, 30, {0.75f, 0.75f, 0.75f}));
    EXPECT_TRUE(PixelIs(32, 30, {0.25f, 0.25f, 0.25f}));
    EXPECT_TRUE(RegionIs({11, 0, 1, 64}, Color::kGreen));
    EXPECT_EQ(CountPixels(Color::kGreen), 64);
}

TEST_F(DrawPassTest, CarriesTheSceneIntoAnInterfaceOfAnotherResolution) {
    settings->quality.uiCameraResolution = RtDimensionSize::Percent50;
    AddQuad(kWholeScreen, MakeContentMaterial("phong_lit", Color::kRed));
    AddInterface({0, 32, 64, 32}, Color::kGreen);
    Render();
    // Rows 30 to 33 stay unchecked, because enlarging the interface image blends both colours
    // around the edge at row 32.
    EXPECT_TRUE(RegionIs({0, 0, 64, 30}, Color::kRed));
    EXPECT_TRUE(RegionIs({0, 34, 64, 30}, Color::kGreen));
}

TEST_F(DrawPassTest, DeliversAnIntermediateOnceAndToItsOwnCamerasTarget) {
    settings->quality.forceMainCameraIntermediate = true;
    AddQuad(kWholeScreen, MakeContentMaterial("phong_lit", Color::kRed));
    const Handle<Camera> portrait = AddCamera("Untagged");
    portrait->targetTexture = Object::Create<RenderTexture>(RenderTextureDescriptor{8, 8});
    portrait->cullingMask = 0;
    portrait->backgroundColor = Color::kBlue;
    // It takes two interface cameras to notice a second delivery, which would paint the red scene
    // over the first green strip.
    AddInterface({0, 0, 8, 64}, Color::kGreen);
    AddInterface({56, 0, 8, 64}, Color::kYellow);

    for (const float depth : {0.0f, -1.0f}) {
        portrait->depth = depth;
        // Green is 0 in the first turn and 1 in the second, so a target left over from the first
        // turn cannot pass.
        portrait->backgroundColor.g = -depth;
        Render();
        EXPECT_TRUE(RegionIs({0, 0, 8, 64}, Color::kGreen));
        EXPECT_TRUE(RegionIs({8, 0, 48, 64}, Color::kRed));
        EXPECT_EQ(portrait->targetTexture->ReadPixels().At(4, 4), ToColor32(portrait->backgroundColor));
    }
}

TEST_F(DrawPassTest, DepthPrePassChangesNothingInTheImage) {
    AddQuad({0, 0, 48, 48}, MakeContentMaterial("pbr_lit", Color::kRed), 2);
    // The hole takes columns 16 to 39 and the green part starts at 40. A pre-pass that ignored the
    // hole would write depth there and hide the red quad behind it.
    AddQuad({16, 16, 48, 48}, MakeCutOut(Color::kGreen), 1);
    AddQuad({44, 20, 8, 8}, MakeContentMaterial("phong_lit", Color::kBlue))
        ->SetRenderingLayerMask(ToUnderlying(RenderingLayerMask::DefaultMidLod));
    const std::vector<Color32> plain = Render().pixels;
    const int plainDraws = Graphics::GetLastFrameStatistics().drawCalls;
    ASSERT_TRUE(PixelIs(20, 60, Color::kBlack));
    ASSERT_TRUE(PixelIs(44, 40, Color::kGreen));

    for (const auto& [onlyAlphaTest, usesMidLod] : {std::pair(true, false), {false, false}, {false, true}}) {
        settings->optimizeSetting->preZSetting = {.usePreZ = true, .onlyAlphaTest = onlyAlphaTest};
        settings->optimizeSetting->useForwardMidLod = usesMidLod;
        EXPECT_TRUE(Render().pixels == plain);
        // With onlyAlphaTest the pre-pass draws just the cut-out once more; otherwise it repeats
        // all three quads, whether or not the middle level of detail is in use.
        EXPECT_EQ(Graphics::GetLastFrameStatistics().drawCalls, plainDraws + (onlyAlphaTest ? 1 : 3));
    }
}

TEST_F(DrawPassTest, LeavesOutTheLayersThatTheQualityCannotAfford) {
    const Handle<Material> white = MakeContentMaterial("unlit");
    using enum RenderingLayerMask;
    int x = 0;
    // The layer given up first stands furthest right among the first four, so the drawn quads form
    // an unbroken run from the left: Normal keeps pixels 0 and 1. Reflection is drawn at none of
    // the four levels.
    for (const RenderingLayerMask layer : {Default, DefaultLimitInNQ, DefaultLimitInGQ, DefaultLimitInPQ, Reflection}) {
        AddQuad({x++, 0, 1, 1}, white)->SetRenderingLayerMask(ToUnderlying(layer));
    }
    using enum SRPQualityLevel;
    for (const auto& [level, count] : {std::pair(Perfect, 4), {Good, 3}, {Normal, 2}, {Low, 1}}) {
        settings->quality.qualityLevel = level;
        Render();
        EXPECT_EQ(CountPixels(Color::kWhite), count);
        EXPECT_TRUE(RegionIs({0, 0, count, 1}, Color::kWhite));
    }
}

TEST_F(DrawPassTest, DrawsTheSkyBehindOpaqueThingsAndBeneathTransparentOnes) {
    const Handle<Material> sky = RenderSettings::Get().skybox = MakeContentMaterial("skybox");
    for (const char* color : {"_SkyTopColor", "_SkyMidColor", "_SkyBotColor"}) {
        sky->SetColor(color, Color::kBlue);
    }
    AddQuad({0, 0, 16, 64}, MakeContentMaterial("unlit", Color::kGreen));
    AddQuad({16, 0, 16, 64}, MakeBlended(MakeContentMaterial("unlit", Color::kRed.WithAlpha(0.5f))));
    mainCamera->clearFlags = CameraClearFlags::Skybox;
    Render();
    EXPECT_TRUE(PixelIs(8, 8, Color::kGreen));
    // Half red over blue needs the sky to be there before the quad is blended.
    EXPECT_TRUE(PixelIs(24, 8, {0.5f, 0, 0.5f}));
    EXPECT_TRUE(PixelIs(50, 8, Color::kBlue));
}

TEST_F(DrawPassTest, ShowsOverdrawInPlaceOfTransparentMaterials) {
    const Handle<Material> glass = MakeBlended(MakeContentMaterial("phong_lit", Color::kClear));
    AddQuad({0, 0, 40, 64}, glass);
    AddQuad({24, 0, 40, 64}, glass);
    const Handle<Material> overdraw = MakeBlended(MakeContentMaterial("unlit", {0.25f, 0, 0}));
    // Adding instead of mixing makes layers countable: one gives 0.25, and columns 24 to 39, where
    // both quads lie, give 0.5.
    overdraw->SetInt("_DstBlend", ToUnderlying(BlendMode::One));
    RenderPipelineUtil::SetOverdrawMaterial(overdraw);
    Render();
    EXPECT_TRUE(PixelIs(8, 8, {0.25f, 0, 0}));
    EXPECT_TRUE(PixelIs(32, 8, {0.5f, 0, 0}));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("SetOverdrawMaterial")));
}

TEST_F(DrawPassTest, GivesShadersTheOpaqueDepthEitherWay) {
    mainCamera->nearClipPlane = 0.001f;
    mainCamera->farClipPlane = 200.0f;
    AddQuad({0, 0, 32, 64}, MakeContentMaterial("phong_lit"));
    AddQuad(kWholeScreen, MakeMaterial(R"(Shader Test/ShowDepth
        Queue Transparent
        Pass
        Code
        #include "vellum.glsl"
        uniform sampler2D _CameraDepthTexture;
        #ifdef VERTEX
        void main() { gl_Position = ObjectToClip(aPosition); }
        #else
        void main() { fragColor = vec4(texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r, 0, 0, 1); }
        #endif
        EndCode)"),
            -1);
    for (const DepthMapOption option : {DepthMapOption::PerDraw, DepthMapOption::DelayBlit}) {
        settings->depthmap = option;
        Render();
        // Orthographic depth grows evenly between the planes, so 0.5 means that the quad is about
        // 100 of the 200 units away. Where nothing opaque is drawn the depth stays at 1.
        EXPECT_TRUE(RegionIs({0, 0, 32, 64}, {0.5f, 0, 0}));
        EXPECT_TRUE(RegionIs({32, 0, 32, 64}, Color::kRed));
    }
}

}  // namespace
}  // namespace Lightfoot
