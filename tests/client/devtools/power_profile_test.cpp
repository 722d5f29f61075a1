/*
 * Exercises the power profile's switches in two settings. PowerSwitchesTest renders quads through
 * the pipeline and calls the click handlers directly, while PowerProfileTest starts the whole
 * client and taps the window's buttons by their labels. There the pixel ratio and the battery
 * level come from actions the fixture installs, so a test decides what is read and sees what is
 * applied. Reports go to the fixture's server and are read back from it.
 */
#include "client/devtools/profiling/webgl_power_profile.h"

#include <gmock/gmock.h>

#include "client/assets/renderers/renderers.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/graphics/graphics.h"
#include "tests/client/devtools/profiling_fixture.h"
#include "tests/support/pipeline_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

class PowerSwitchesTest : public PipelineTest {
protected:
    void TearDown() override {
        Renderers::OnGameStop();
        PipelineTest::TearDown();
    }
};

// Only the ground is registered under the scene tag, so hiding the scene must drop exactly one
// draw call and leave the green quad alone. The handler toggles, so the second click has to
// restore both the pixels and the count.
TEST_F(PowerSwitchesTest, HidingTheSceneChangesThePixelsAndLowersTheDrawCalls) {
    AddCamera();
    const Handle<MeshRenderer> ground = AddQuad({8, 8, 24, 24}, MakeContentMaterial("unlit", Color::kRed));
    AddQuad({40, 40, 16, 16}, MakeContentMaterial("unlit", Color::kGreen));
    Renderers::Add(ground, Renderers::RendererTag::Scene);
    WebGLPowerProfile profile;

    Render();
    const int shownDrawCalls = Graphics::GetLastFrameStatistics().drawCalls;
    EXPECT_TRUE(RegionIs({8, 8, 24, 24}, Color::kRed));
    profile.OnClickSceneVisibilityBtn();
    Render();
    EXPECT_TRUE(RegionIs({8, 8, 24, 24}, Color::kBlack));
    EXPECT_TRUE(RegionIs({40, 40, 16, 16}, Color::kGreen)) << "what is no scene stays";
    EXPECT_EQ(Graphics::GetLastFrameStatistics().drawCalls, shownDrawCalls - 1);
    profile.OnClickSceneVisibilityBtn();
    Render();
    EXPECT_TRUE(RegionIs({8, 8, 24, 24}, Color::kRed));
    EXPECT_EQ(Graphics::GetLastFrameStatistics().drawCalls, shownDrawCalls);
    CheckDeviceAndKeepFailedFrame();
}

TEST_F(PowerSwitchesTest, WithoutTheShaderBundleTheMaterialSwitchesPassNoneAndSaySoOnce) {
    WebGLPowerProfile profile;
    // Turning a switch on without its material logs one line and leaves the pipeline's handles
    // empty, so the count goes from 1 to 2 over the two buttons.
    profile.OnClickOverrideMaterialBtn();
    EXPECT_FALSE(RenderPipelineUtil::overrideOpaqueMaterial);
    EXPECT_FALSE(RenderPipelineUtil::overrideTransparentMaterial);
    EXPECT_EQ(log.Count("[WebGLPowerProfile]"), 1);
    profile.OnClickOverdrawMaterialBtn();
    EXPECT_FALSE(RenderPipelineUtil::overdrawMaterial);
    EXPECT_EQ(log.Count("[WebGLPowerProfile]"), 2);
    profile.OnClickOverrideMaterialBtn();
    profile.OnClickOverdrawMaterialBtn();
    log.Clear();
}

class PowerProfileTest : public ProfilingTest {
protected:
    void SetUp() override {
        SourceFiles bundles;
        for (int bundle = 1; bundle <= 8; ++bundle) {
            bundles[Format("load/b{0}/data.txt", bundle)] = std::string(1000 * bundle, 'x');
        }
        StartProfiling("", bundles);
        // The actions must be in place before Power is opened below, as its first ratio label
        // shows the 2.0 read here.
        WebGLProfiles::SetPixelRatioAction([] { return 2.0f; },
                                           [this](float ratio) { appliedRatios.push_back(ratio); });
        WebGLProfiles::SetSystemBatteryAsyncAction([this](std::function<void(int level)> answer) {
            // Each reading takes the next level off the list and answers within the call; an empty
            // list reads as 0. A run uses up one level at its start and one at each attempt to
            // report it.
            answer(batteryLevels.empty() ? 0 : batteryLevels.front());
            if (!batteryLevels.empty()) {
                batteryLevels.erase(batteryLevels.begin());
            }
        });
        Tap("Power");
    }

    void TearDown() override {
        // The replacement materials are static state, so a test that stops between switching them
        // on and off would leave them to the next one.
        RenderPipelineUtil::SetOverrideMaterial({}, {});
        RenderPipelineUtil::SetOverdrawMaterial({});
        ProfilingTest::TearDown();
    }

    static WebGLPowerProfile& Profile() { return GetProfile<WebGLPowerProfile>(WebGLProfileType::WebGLPowerProfile); }

    std::vector<float> appliedRatios;
    std::vector<int> batteryLevels;
};

TEST_F(PowerProfileTest, TheScalesRunDownToATenthAndBackUp) {
    const std::vector<std::string> labels = Labels();
    const auto item = std::ranges::find(labels, "关闭Power");
    ASSERT_NE(item, labels.end());
    EXPECT_THAT(std::vector(item + 1, item + 13),
                ElementsAre("隐藏场景", "隐藏特效", "隐藏角色", "隐藏UI", "PixelRatio(2.0)", "CameraScale(1.00)",
                            "替换Material", "开启Overdraw", "暂停LuaGC", "开始下载", "开始加载", "开始Testing"));
    // The label changes with each press, so later presses find the button by the ratio last
    // applied, such as 1.8 after the first.
    for (int press = 0; press < 10; ++press) {
        TapLabel(press == 0 ? "PixelRatio(2.0)" : Format("PixelRatio {0:0.0}", appliedRatios.back()));
    }
    std::vector<float> scales;
    for (const float ratio : appliedRatios) {
        // Dividing by the device ratio of 2.0 gives the scale, and rounding to tenths removes
        // float error before the exact comparison. Nine presses reach 0.1 and the tenth turns back
        // to 0.2, which is the ratio 0.4 in the label below.
        scales.push_back(std::round(ratio / 2.0f * 10.0f) / 10.0f);
    }
    EXPECT_THAT(scales, ElementsAre(0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.2f));
    EXPECT_THAT(Labels(), testing::Contains("PixelRatio 0.4"));

    // The switches take the replacement materials from the shader bundle.
    TapLabel("替换Material");
    TapLabel("开启Overdraw");
    ASSERT_TRUE(RenderPipelineUtil::overrideOpaqueMaterial);
    EXPECT_EQ(RenderPipelineUtil::overrideOpaqueMaterial->GetName(), "unlitopaquemat");
    EXPECT_EQ(RenderPipelineUtil::overrideTransparentMaterial->GetName(), "unlittransparentmat");
    EXPECT_EQ(RenderPipelineUtil::overdrawMaterial->GetName(), "overdrawtmat");
    TapLabel("恢复Material");
    TapLabel("结束Overdraw");
    EXPECT_FALSE(RenderPipelineUtil::overrideOpaqueMaterial);
    EXPECT_FALSE(RenderPipelineUtil::overdrawMaterial);
}

TEST_F(PowerProfileTest, TheDownloadLoadHoldsSixRequestsAndSurvivesEveryBundleBeingCached) {
    TapLabel("开始下载");
    int mostInFlight = 0;
    StepUntil([&] {
        mostInFlight = std::max(mostInFlight, Profile().GetDownloadingCount());
        return Profile().GetTotalDownloadCount() >= 40;
    });
    EXPECT_LE(mostInFlight, WebGLPowerProfile::kMaxDownloading);
    EXPECT_GT(Profile().GetTotalDownloadSize(), 0);
    EXPECT_THAT(Console(), testing::MatchesRegex("下载总个数：[0-9]+个, 大小：0M"));
    TapLabel("停止下载");
    const int total = Profile().GetTotalDownloadCount();
    Step(10);
    // Requests already under way at the stop may still finish and count, but no more than the
    // limit allows at once.
    EXPECT_LE(Profile().GetTotalDownloadCount(), total + WebGLPowerProfile::kMaxDownloading);
    EXPECT_EQ(Profile().GetDownloadingCount(), 0);
}

TEST_F(PowerProfileTest, TheBatteryTestUploadsItselfAtTheHourAndEveryRunSoFar) {
    batteryLevels = {80, 79, 60, 50};
    TapLabel("开始Testing");
    // The minutes column shows whole minutes, here 1, while the average divides by the exact time:
    // -1 / 1.5 = -0.6666667.
    Step(1, 90s);
    TapLabel("停止并上报");
    WaitForConsole("上传成功");
    TapLabel("开始Testing");
    Step(1, 3599s);
    EXPECT_EQ(Profile().GetTestingState(), WebGLPowerProfile::TestingState::Testing);
    EXPECT_EQ(Console(), "当前收集时间:3599s");
    Step(1, 1s);
    EXPECT_EQ(Console(), "正在上传，请稍候...");
    WaitForConsole("上传成功");
    EXPECT_EQ(Profile().GetTestingState(), WebGLPowerProfile::TestingState::None);

    const std::vector<std::string> lines = Lines(Stored("sample_power.csv").value());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "开始时间, 结束时间, 开始电量, 结束电量, 耗时(min), 耗电, 平均值, 描述,");
    EXPECT_THAT(lines[1], testing::EndsWith(", 80, 79, 1, -1, -0.6666667, PixelRatio:2; "));
    EXPECT_THAT(lines[2], testing::EndsWith(", 60, 50, 60, -10, -0.1666667, PixelRatio:2; "));

    // A failed upload leaves the run to be reported again.
    batteryLevels = {40, 30, 25};
    TapLabel("隐藏场景");
    TapLabel("开始Testing");
    server.AddFault({.kind = Serve::FaultKind::Refuse, .path = "/profile/report", .nth = 1, .status = 500});
    // This stop reads 30 and its upload is refused. Continuing reads 25, so the row shows a loss
    // of 15 from 40 and not of 10.
    TapLabel("停止并上报");
    WaitForConsole("上传失败");
    EXPECT_EQ(Profile().GetTestingState(), WebGLPowerProfile::TestingState::UploadFail);
    TapLabel("继续上报");
    WaitForConsole("上传成功");
    const std::string retried = Lines(Stored("sample_power.csv").value())[3];
    EXPECT_THAT(retried, testing::HasSubstr(", 40, 25, 0, -15, ")) << "the end is measured anew";
    EXPECT_THAT(retried, testing::EndsWith(", PixelRatio:2; 隐藏场景; "));
    TapLabel("显示场景");
}

}  // namespace
}  // namespace Lightfoot
