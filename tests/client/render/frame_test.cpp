/*
 * Drives the render pipeline frame by frame on two cameras and checks what reaches features,
 * executers, shared targets and script bindings. A Probe registers itself as a feature and as its
 * own trigger; the pipeline calls back into it, and a test reads the recorded steps and events
 * after Step or Render. Engine state is global, so a test that stops the engine starts it again
 * before it ends, and a stop drops what was registered. The script tests at the end borrow pooled
 * textures from Lua instead.
 */
#include "base/scope_exit.h"
#include "client/render/bindings.h"
#include "client/render/frame/cameras.h"
#include "client/render/frame/cullings.h"
#include "client/render/frame/executers.h"
#include "client/render/frame/features.h"
#include "client/render/frame/object_names.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/srp_engine.h"
#include "client/render/targets/render_target.h"
#include "client/render/targets/render_textures.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/pipeline/render_pipeline.h"
#include "engine/platform/window.h"
#include "tests/support/log_capture.h"
#include "tests/support/pipeline_test.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum PassEvent;

/// Notes what it is called for.
struct Probe : IFeature, IFeatureTrigger {
    std::string_view GetFeatureTypeName() const override { return "Probe"; }
    void Execute(ProcessStep step, PipelineContext&) override { steps.push_back(ToUnderlying(step)); }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return flags; }
    bool OnCheckTrigger(PipelineContext&) override { return isTriggered; }

    // The event is noted before onEvent runs, so it counts even when the callback throws.
    void Execute(PassEvent passEvent, PipelineContext& context) override {
        events.push_back(passEvent);
        if (onEvent) {
            onEvent(context);
        }
    }

    // The probe passes itself as trigger, so isTriggered decides whether a registered probe gets
    // its event. With ignoresQuality false it also needs an SrpFeaturesComponent that names it.
    void Add(PassEvent passEvent, CameraTagFlag cameras = CameraTagFlag::MainCamera, bool ignoresQuality = true) {
        Features::AddFeature(this, cameras, passEvent, false, {.trigger = this, .ignoreQualityCheck = ignoresQuality});
    }

    std::vector<int> steps;
    std::vector<PassEvent> events;
    std::function<void(PipelineContext&)> onEvent;
    AttributeFlag flags{};
    bool isTriggered = true;
};

class FrameTest : public PipelineTest {
protected:
    // The second camera clears depth alone, so the colours of the main camera stay visible under
    // it in the final picture.
    FrameTest() { uiCamera->clearFlags = CameraClearFlags::Depth; }

    Handle<Camera> mainCamera = AddCamera();
    Handle<Camera> uiCamera = AddCamera("UICamera");
    Probe probe;
    Probe other;
};

TEST_F(FrameTest, ExecutersGetEveryStepUntilARestart) {
    Executers::AddExecuter(probe, true);
    Executers::AddExecuter(probe, true);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("不允许重复添加Executer")));
    other.Add(AfterRenderingOpaques);
    Step();
    SRPEngine::DisposeEngine();
    SRPEngine::StartUpEngine();
    Step();
    // The run 1, 2, 3 comes twice for the executer, in line with the fixture's two cameras, and
    // once for the feature, which is bound to the main camera. Nothing follows the closing 4, 5,
    // so neither registration outlives the restart.
    EXPECT_THAT(probe.steps, ElementsAre(0, 1, 2, 3, 1, 2, 3, 4, 5));
    EXPECT_THAT(other.steps, ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST_F(FrameTest, EachKindOfCameraRaisesItsOwnEventsInOrder) {
    // Registers from the last event down to 0, the reverse of the expected order, so sorted events
    // must be the pipeline's doing.
    for (int event = ToUnderlying(AfterRenderingPostProcessing); event >= 0; --event) {
        probe.Add(PassEvent{event});
        other.Add(PassEvent{event}, CameraTagFlag::UICamera);
    }
    Step();
    EXPECT_EQ(probe.events.size(), 6u);
    EXPECT_TRUE(std::ranges::is_sorted(probe.events));
    std::erase(probe.events, AfterRenderingOpaques);
    EXPECT_EQ(other.events, probe.events);
}

TEST_F(FrameTest, ACameraSeesTheFlagsOfEveryLaterCameraWhereverThatDraws) {
    uiCamera->rect = {0, 0, 0.5f, 1};
    other.flags = AttributeFlag::None;
    other.Add(BeforeEarlyDrawPass, CameraTagFlag::UICamera);
    std::vector<AttributeFlag> seen;
    probe.onEvent = [&](PipelineContext& context) {
        seen = {context.curCameraAtrributeFlag, context.nextCamerasAttributeFlag, context.camerasAttributeFlag};
    };
    probe.Add(BeforeEarlyDrawPass);
    Step();
    // The first value is probe's own AttributeFlag{}. The other two already hold the None of
    // other, although the UI camera's turn has yet to come.
    EXPECT_THAT(seen, ElementsAre(AttributeFlag{}, AttributeFlag::None, AttributeFlag::None));
}

TEST_F(FrameTest, TheDepthPyramidsTexturesGoBackWhenThePipelineGoes) {
    Step();
    HizGenerator& generator = Cullings::GetHizGenerator();
    generator.hizMipmap = RenderTextures::GetTemporary(32, 16, 0, false);
    generator.hizMipmapPingPong = RenderTextures::GetTemporary(16, 8, 0, false);
    // Kept as a copy, because the stop empties the generator's field before the comparison below.
    const Handle<RenderTexture> mipmap = generator.hizMipmap;
    Step();
    EXPECT_TRUE(generator.hizMipmap);

    SRPEngine::DisposeEngine();
    EXPECT_FALSE(generator.hizMipmap);
    EXPECT_FALSE(generator.hizMipmapPingPong);
    // Back in the pool, it is handed out again.
    EXPECT_EQ(RenderTextures::GetTemporary(32, 16, 0, false), mipmap);
    SRPEngine::StartUpEngine();
}

TEST_F(FrameTest, ProfileTriggerAndSingleFlagEachHoldAFeatureBack) {
    probe.Add(AfterRenderingOpaques, CameraTagFlag::MainCamera, false);
    Step();
    EXPECT_TRUE(probe.steps.empty());

    const Handle<SrpFeaturesComponent> component = SettingsAsset::CreateInstance<SrpFeaturesComponent>();
    // This must equal what GetFeatureTypeName returns; with it in the settings, the registration
    // that stayed silent above now runs.
    component->typeFeatureFullName = "Probe";
    settings->srpFeaturesSetting->components.push_back(component);
    settings->srpFeaturesSetting->OnValidate();
    other.Add(AfterRenderingOpaques);
    probe.flags = other.flags = AttributeFlag::SingleInPassEvent;
    Step();
    // Both features ask to be the single one in this event; probe was registered first, so it runs
    // and other is held back.
    EXPECT_EQ(probe.events.size(), 1u);
    EXPECT_EQ(other.events.size(), 0u);

    probe.isTriggered = false;
    Step();
    EXPECT_EQ(probe.events.size(), 1u);
    EXPECT_EQ(other.events.size(), 1u);
}

TEST_F(FrameTest, ChangesDuringAWalkWaitForTheFramesEndAdditionsFirst) {
    probe.Add(BeforeEarlyDrawPass);
    probe.onEvent = [&](PipelineContext&) {
        other.Add(AfterRenderingOpaques);
        Features::RemoveFeature(&probe);
        probe.Add(BeforeEarlyDrawPass);
        probe.Add(AfterRenderingOpaques);
    };
    Step();
    // The one error shows the order of the changes. Additions come first: BeforeEarlyDrawPass is
    // already taken by probe and refused, while AfterRenderingOpaques is accepted. The removal
    // then takes away both, so probe is not called in the second Step. With the removal first
    // there would be no error and probe would be called again.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("不允许重复添加Feature")));
    EXPECT_EQ(other.events.size(), 0u);
    Step();
    EXPECT_EQ(other.events.size(), 1u);
    EXPECT_EQ(probe.events.size(), 1u);
}

TEST_F(FrameTest, SurvivesCallbacksThatDestroyThrowOrStopTheEngine) {
    mainCamera->backgroundColor = Color::kRed;
    settings->quality.forceMainCameraIntermediate = true;
    auto doomed = std::make_unique<Probe>();
    probe.Add(AfterRenderingOpaques);
    // Registered after probe for the same event, so the first mishap destroys a feature whose turn
    // in the running walk is still to come.
    doomed->Add(AfterRenderingOpaques);
    // Stopping the engine drops the registrations, so that mishap has to be the last; one after it
    // would not be called.
    const std::function<void(PipelineContext&)> mishaps[] = {
        [&](PipelineContext&) { doomed.reset(); },
        [&](PipelineContext&) { Object::DestroyImmediate(uiCamera); },
        [&](PipelineContext&) { throw std::runtime_error("mishap"); },
        [&](PipelineContext&) { SRPEngine::DisposeEngine(); },
    };
    for (const auto& mishap : mishaps) {
        probe.onEvent = mishap;
        Step();
        probe.onEvent = nullptr;
        // In the earlier rounds the engine still runs, and this call must leave the registrations
        // alone, since the next mishap arrives through probe again. After the last mishap it is a
        // real start.
        SRPEngine::StartUpEngine();
        Render();
        EXPECT_TRUE(PixelIs(8, 8, Color::kRed));
    }
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("mishap")));
}

TEST_F(FrameTest, AFeaturesOwnTargetIsNeverTakenForTheCamerasImage) {
    mainCamera->backgroundColor = Color::kRed;
    settings->quality.forceMainCameraIntermediate = true;
    probe.Add(BeforeEarlyDrawPass, CameraTagFlag::UICamera);
    probe.onEvent = [](PipelineContext& context) {
        const Handle<RenderTexture> own = RenderTextures::GetTemporary(8, 8, 0, true);
        // The main camera has already drawn its red into the intermediate. If this cleared 8 x 8
        // target were taken for the image, the red would not reach the screen.
        RenderTarget::PushColorRt(context, own, RenderBufferAction::ColorOnlyStoreClearAll());
        RenderTarget::Pop(context);
        RenderTextures::ReleaseTemporary(own);
    };
    Render();
    EXPECT_TRUE(PixelIs(8, 8, Color::kRed));
}

TEST_F(FrameTest, OverrideTextureStandsInForTheIntermediate) {
    mainCamera->backgroundColor = Color::kGreen;
    RenderTarget::SetOverrideIntermediate(Object::Create<RenderTexture>(RenderTextureDescriptor{16, 16}));
    probe.flags = AttributeFlag::Intermediate | AttributeFlag::OverrideIntermediate;
    probe.Add(AfterRenderingOpaques);
    Render();
    EXPECT_TRUE(PixelIs(8, 8, Color::kGreen));
    EXPECT_EQ(RenderTarget::GetOverrideIntermediate()->ReadPixels().At(4, 4), ToColor32(Color::kGreen));

    // Another quality level brings another pipeline; a snapshot under way must go on drawing into its texture.
    GraphicsSettings::SetRenderPipelineAsset(nullptr);
    GraphicsSettings::SetRenderPipelineAsset(settings);
    mainCamera->backgroundColor = Color::kBlue;
    Render();
    ASSERT_TRUE(RenderTarget::GetOverrideIntermediate()) << "a change of pipeline let go of the override";
    EXPECT_EQ(RenderTarget::GetOverrideIntermediate()->ReadPixels().At(4, 4), ToColor32(Color::kBlue));

    SRPEngine::DisposeEngine();
    SRPEngine::StartUpEngine();
    EXPECT_FALSE(RenderTarget::GetOverrideIntermediate()) << "a new pipeline starts without an override";
}

TEST_F(FrameTest, MobileCamerasSeeANewSizeOnlyWithANewPixelRatio) {
    SystemInfos::SetIsMobileDevice(true);
    const ScopeExit restore([] {
        SystemInfos::SetIsMobileDevice(false);
        SystemInfos::SetDevicePixelRatio(1.0f);
    });
    Cameras::SetMainCameraScale(1.5f);
    Step();
    Window::SetSize({32, 32});
    Step();
    EXPECT_EQ(Cameras::GetMainCameraWidth(), 64);
    SystemInfos::SetDevicePixelRatio(0.5f);
    Step();
    // The new ratio makes the resized window count. The result is its plain width of 32: neither
    // the ratio of 0.5 nor the scale of 1.5 shows up as a factor.
    EXPECT_EQ(Cameras::GetMainCameraWidth(), 32);
}

TEST_F(FrameTest, ObjectNamesAreReadAgainOnceTheCacheHasFilled) {
    const Handle<GameObject> object = GameObject::Create("first");
    ObjectNames::GetObjectName(*object);
    ObjectNames::SetObjectName(*object, "second");
    // Renames the object without telling the cache, which holds an entry for it until the lookups
    // below have filled the cache.
    object->SetName("third");
    for (int count = 0; count < 1024; ++count) {
        ObjectNames::GetObjectName(*GameObject::Create());
    }
    EXPECT_EQ(ObjectNames::GetObjectName(*object), "third");
    ObjectNames::SetObjectName(*object, "fourth");
    EXPECT_EQ(ObjectNames::GetObjectName(*object), "fourth");
}

using RenderBindingsTest = ScriptTest;

TEST_F(RenderBindingsTest, ScriptsBorrowAndReturnTextures) {
    state->Bind(BindRender);
    // The descriptor gets back the very texture borrowed first, so the flag true in the short form
    // stands for ARGBHalf. Releasing nil is accepted. The last size, 667 x 384, is half of 1334 x
    // 768.
    Run(R"(
        local first = RenderTextures.GetTemporary(8, 4, 0, true)
        RenderTextures.ReleaseTemporary(first)
        RenderTextures.ReleaseTemporary(nil)
        local wanted = Vellum.RenderTextureDescriptor.New()
        wanted.width, wanted.height, wanted.colorFormat = 8, 4, Vellum.RenderTextureFormat.ARGBHalf
        assert(RenderTextures.GetTemporary(wanted) == first)
        local half = RenderTextures.GetTemporary(RtDimensionSize.Percent50, 0, Vellum.RenderTextureFormat.Default)
        assert(half.width == 667 and half.height == 384)
    )");
}

TEST_F(RenderBindingsTest, ScriptSizesAreCheckedAgainstTheDevice) {
    state->Bind(BindRender);
    for (const std::string_view call : {"GetTemporary(0, 4, 0, true)", "GetTemporary(8, -1, 0, false)"}) {
        EXPECT_THAT(ErrorOf(Format("RenderTextures.{0}", call)), testing::HasSubstr("at least 1 x 1")) << call;
    }

    LogCapture log;
    // Sizes below 1 raise an error, but one that is too large is cut to this limit, side by side:
    // 1000000 x 4 keeps its height of 4.
    const int limit = GraphicsCapabilities::GetMaxTextureSize();
    Run(Format(R"(
        local wanted = Vellum.RenderTextureDescriptor.New()
        wanted.width, wanted.height = 1000000, 4
        local texture = RenderTextures.GetTemporary(wanted)
        assert(texture.width == {0} and texture.height == 4)
        RenderTextures.ReleaseTemporary(texture)
    )",
               limit));
    EXPECT_EQ(log.Count(Format("1000000 x 4 is above the device's limit, made {0} x 4", limit)), 1);
}

}  // namespace
}  // namespace Lightfoot
