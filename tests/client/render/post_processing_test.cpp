/*
 * Renders a very bright spot and a dim corner through bloom and configurable render features and
 * checks the resulting colours. The fixture puts bloom in a volume on the camera; Configure adds a
 * feature to the pipeline settings and switches bloom off, so the expected colours are exact.
 * Another test counts render targets over many frames, a stop and a restart, to show that their
 * number settles and comes back the same.
 */
#include "client/render/passes/scriptable_render.h"
#include "client/render/post/volume_components.h"
#include "client/render/srp_engine.h"
#include "client/render/targets/render_textures.h"
#include "tests/support/pipeline_test.h"

namespace Lightfoot {
namespace {

// The spot ends at x = 36 and this region starts at 38, so any red in it was spread there by
// bloom.
constexpr RectInt kBesideTheSpot{38, 30, 4, 4};

/// A spot much brighter than white, a dim one in the corner, and a camera with bloom.
class PostProcessingTest : public PipelineTest {
protected:
    PostProcessingTest() {
        const Handle<VolumeProfile> profile = Object::Create<VolumeProfile>();
        camera->GetGameObject()->AddComponent<Volume>()->sharedProfile = profile;
        bloom = profile->GetOrAdd<Bloom>();
        bloom->intensity.Override(1.0f);
        AddQuad({0, 0, 4, 4}, MakeContentMaterial("unlit", {0, 0.3f, 0}));
    }

    template <class T>
    Handle<T> Configure() {
        const Handle<T> feature = SettingsAsset::CreateInstance<T>();
        settings->renderFeatures.push_back(feature);
        settings->MarkDirty();
        bloom->active = false;
        return feature;
    }

    Handle<Camera> camera = AddCamera();
    Handle<MeshRenderer> spot = AddQuad({28, 28, 8, 8}, MakeContentMaterial("unlit", {20, 0, 0}));
    Handle<Bloom> bloom;
};

TEST_F(PostProcessingTest, BloomSpreadsOnlyWhatIsBright) {
    Render();
    EXPECT_GT(AverageOf(kBesideTheSpot).r, 0.2f);
    EXPECT_LT(AverageOf({56, 30, 4, 4}).r, AverageOf(kBesideTheSpot).r / 2);
    // The corner's green of 0.3 is too dim to spread, so the pixels next to it stay dark.
    EXPECT_LT(AverageOf({4, 0, 4, 4}).g, 0.01f);

    bloom->intensity.Override(0.0f);
    Render();
    EXPECT_TRUE(RegionIs(kBesideTheSpot, Color::kBlack));
}

TEST_F(PostProcessingTest, BloomReachesALaterCameraThatNeedsTheIntermediate) {
    const Handle<Camera> interface = AddCamera("UICamera");
    interface->clearFlags = CameraClearFlags::Depth;
    settings->quality.uiCameraResolution = RtDimensionSize::Percent50;
    Render();
    EXPECT_GT(AverageOf(kBesideTheSpot).r, 0.2f);
}

TEST_F(PostProcessingTest, BloomOfOneLevelIsItsPrefilter) {
    settings->postProcessing.bloomPyramidSize = 1;
    bloom->threshold.Override(0.0f);
    Render();
    // With a threshold of 0 and one level, bloom adds the unblurred image to itself: 0.3 + 0.3 =
    // 0.6. Nothing spreads, so the region beside the spot stays black.
    EXPECT_TRUE(PixelIs(1, 1, {0, 0.6f, 0}));
    EXPECT_TRUE(RegionIs(kBesideTheSpot, Color::kBlack));
}

TEST_F(PostProcessingTest, BloomIsKeptBetweenItsOwnFrames) {
    settings->postProcessing.bloomFrameRate = 2;
    Render();
    spot->SetEnabled(false);
    Render();
    // At two bloom frames a second the glow of the hidden spot is still there in the next frame.
    // It goes once 500 ms have passed and bloom is worked out again.
    EXPECT_GT(AverageOf(kBesideTheSpot).r, 0.2f);
    Advance(500ms);
    Render();
    EXPECT_TRUE(RegionIs(kBesideTheSpot, Color::kBlack));
}

TEST_F(PostProcessingTest, TargetsStayAsManyOverManyFramesAndARestart) {
    settings->depthmap = DepthMapOption::DelayBlit;
    settings->shadow.shadowmapResolution = ShadowmapResolution::Resolution1024;
    settings->shadow.useScreenShadow = true;
    settings->shadow.shadowDistance = 200.0f;
    AddSun()->shadows = LightShadows::Hard;
    const auto countTargets = [] {
        // The second number also covers textures made outside the pool, which the pool's own count
        // would miss.
        return std::pair(RenderTextures::GetTotalRtCount(), Object::FindAll(ClassOf<RenderTexture>()).size());
    };
    Step(5);
    const auto settled = countTargets();
    EXPECT_EQ(settled.first, 4);  // Two intermediates, the shadow map and the bloom.

    Step(300);
    EXPECT_EQ(countTargets(), settled);

    const int settledSize = RenderTextures::GetTotalRtSize();
    SRPEngine::DisposeEngine();
    // The overlay still shows the last totals until the next start counts afresh.
    EXPECT_EQ(RenderTextures::GetTotalRtCount(), settled.first);
    EXPECT_EQ(RenderTextures::GetTotalRtSize(), settledSize);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 64, 64}, Color::kBlack));
    SRPEngine::StartUpEngine();
    EXPECT_EQ(RenderTextures::GetTotalRtCount(), 0);
    Step(5);
    EXPECT_EQ(countTargets(), settled);

    Object::Destroy(camera);
    // Long enough without a camera for two of the four pooled targets to be given up.
    Advance(1200ms);
    EXPECT_EQ(RenderTextures::GetTotalRtCount(), 2);
}

TEST_F(PostProcessingTest, ConfiguredMaterialReplacesTheImageOrMakesATextureOfIt) {
    const Handle<ScriptableRenderFeature> feature = Configure<ScriptableRenderFeature>();
    feature->renderType = ScriptableRenderFeature::RenderType::ProcessIRT;
    feature->material = MakeContentMaterial("unlit", {0.5f, 0, 0});
    // The material covers the whole image after the opaque objects. Without depth writes the
    // spot's depth survives, so the blue quad behind it is hidden at (32, 32) but shows at (25,
    // 25), outside the spot.
    feature->material->SetInt("_ZWrite", 0);
    AddQuad({24, 24, 16, 16}, MakeBlended(MakeContentMaterial("unlit", Color::kBlue)), 1);
    Render();
    EXPECT_TRUE(PixelIs(32, 32, {0.5f, 0, 0}));
    EXPECT_TRUE(PixelIs(25, 25, Color::kBlue));

    feature->renderType = ScriptableRenderFeature::RenderType::GenerateRT;
    feature->renderTextureName = "_MainTex";
    feature->OnValidate();
    // No texture is set for this quad here, so it shows the generated one published as _MainTex.
    // The image itself is left alone, and the spot is red again.
    AddQuad({48, 48, 16, 16}, MakeBlended(MakeContentMaterial("unlit")));
    Render();
    EXPECT_TRUE(PixelIs(32, 32, Color::kRed));
    EXPECT_TRUE(PixelIs(56, 56, {0.5f, 0, 0}));
}

TEST_F(PostProcessingTest, ConfiguredObjectsAreDrawnAgainUntilAnotherAssetTakesOver) {
    const Handle<ScriptableRenderObjects> feature = Configure<ScriptableRenderObjects>();
    feature->overrideOpaqueMaterial = MakeContentMaterial("unlit", Color::kBlue);
    Render();
    EXPECT_TRUE(PixelIs(32, 32, Color::kBlue));

    feature->isRenderToRT = true;
    Render();
    EXPECT_TRUE(PixelIs(32, 32, Color::kRed));

    // Drawing to the image is switched back on first; the red at the end is then owed to the asset
    // without features.
    feature->isRenderToRT = false;
    const Handle<QevRenderPipelineAsset> other = Object::Instantiate(settings);
    other->renderFeatures.clear();
    GraphicsSettings::SetRenderPipelineAsset(other);
    Render();
    EXPECT_TRUE(PixelIs(32, 32, Color::kRed));
}

}  // namespace
}  // namespace Lightfoot
