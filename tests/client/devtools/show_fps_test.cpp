/*
 * Starts the whole client and checks the figures overlay as the scripts see it. Scripts switch it
 * on and off, steps let it rewrite its text, and the tests read that text back through Lua and
 * take single figures out of it. Highest values, the heap mode and the applied platform setting
 * outlast a single frame, so the order of switching and stepping matters. A change shows in the
 * text after the next step, not at the call.
 */
#include "client/devtools/tools/show_fps.h"

#include <gmock/gmock.h>

#include "base/strings.h"
#include "client/assets/objects/game_objects.h"
#include "client/host/webgl_channel_agent.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/graphics.h"
#include "engine/platform/device_info.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::MatchesRegex;

constexpr int kObjectCount = 100;

/// The whole client with the project's content, whose first scene holds the overlay, and one template to make.
class ShowFPSTest : public ClientTest {
protected:
    // The project's content is asked for in the constructor, so that it is set before SetUp starts
    // the client; without the first scene there is no overlay to find.
    ShowFPSTest() : ClientTest({.platform = {.window = {.size = {640, 360}}}}) { addsProjectContent = true; }

    void SetUp() override { StartClient({{"toys/top.rgui", "{}"}}); }

    void TearDown() override {
        // Leaves heap mode and clears the battery level while the scripts can still run, that is
        // before the base class takes the client down.
        Run("ScriptCall.ShowHeap(false)");
        SystemInfos::SetBatteryLevel(0);
        ClientTest::TearDown();
    }

    static Handle<GameObject> Overlay() { return GameObject::Find("GameRoot/UILayer/FPSControl"); }

    /// Handed over from here: on an interface node the scripts' search finds interface components only.
    std::string OverlayText() {
        GetLua().SetGlobal("overlay", Overlay()->GetComponent<ShowFPS>());
        return Eval<std::string>("overlay.text.text");
    }

    /// The numbers after a label, up to the next label: "go:" of "\ngo:0/5/7,  audio:" gives 0, 5 and 7.
    std::vector<int64_t> Figure(std::string_view label) {
        const std::string text = OverlayText();
        const size_t start = text.find(label);
        // A label that is absent is recorded as a failure together with the whole text.
        EXPECT_NE(start, std::string::npos) << label << " in " << text;
        const std::string rest = text.substr(start + label.size());
        std::vector<int64_t> numbers;
        // The figure ends at the next comma, colon or line break: ", bl:" of ",
        // bl:98/100/300s/300s/300s, dc:" leaves the five parts up to the comma.
        const std::string figure = rest.substr(0, rest.find_first_of(",:\n"));
        for (const std::string_view part : Split(figure, '/')) {
            // Checked before parsing because stoll throws when it finds no digits. The cast is
            // needed as isdigit is undefined for negative char values. An early return gives a
            // short list, which the callers' size checks catch.
            if (part.empty() || !std::isdigit(static_cast<unsigned char>(part[0]))) {
                ADD_FAILURE() << "no number after " << label << " in " << text;
                return numbers;
            }
            // Parsing stops at the first character that is no digit, so "300s" gives 300.
            numbers.push_back(std::stoll(std::string(part)));
        }
        return numbers;
    }

    bool IsCanvasShown() { return Overlay()->GetComponent<Canvas>()->IsEnabled(); }
};

/// A channel whose platform setting asks for the overlay, in a process that has not applied the setting yet.
class ShowFPSSettingTest : public ShowFPSTest {
protected:
    void SetUp() override {
        // Whether the setting was applied is remembered for the process, so it is forgotten before
        // the client starts. The base class's SetUp is left out because this one starts the client
        // with other content.
        ShowFPS::Forget();
        StartClient({{"resources/WebGLPlatSetting.asset", R"({"class": "WebGLPlatSetting", "useShowfps": true})"}});
    }
};

TEST_F(ShowFPSSettingTest, ThePlatformSettingSwitchesTheOverlayOnOnceAndTheScriptsHaveTheLastWord) {
    Step();
    EXPECT_TRUE(IsCanvasShown()) << "switched on by the setting alone";
    EXPECT_THAT(OverlayText(), HasSubstr(", bl:"));

    Run("ScriptCall.ShowFps(false)");
    // Several frames, so that a setting applied anew each frame would show the overlay again.
    Step(3);
    EXPECT_FALSE(IsCanvasShown()) << "the setting is not applied again";
}

TEST_F(ShowFPSTest, AScriptSwitchesTheOverlayOnAndItRewritesSevenLinesEachFrame) {
    ASSERT_TRUE(Overlay());
    Step(3);
    EXPECT_FALSE(IsCanvasShown()) << "the overlay starts switched off";

    Run("ScriptCall.ShowFps(true)");
    Step();
    EXPECT_TRUE(IsCanvasShown());
    const std::string first = OverlayText();
    // Six line breaks separate seven lines.
    EXPECT_EQ(std::ranges::count(first, '\n'), 6) << first;
    // After one frame no one-second window is complete, so the rate is still 0. The pattern has to
    // match the whole text, hence the open end.
    EXPECT_THAT(first, MatchesRegex(R"(\[[0-9]+\.[0-9]+\] 0, bl:0/0/0s/0s/0s, dc:, all:.*)"));
    for (std::string_view label :
         {" \nreserve:", " graphic:", ", heap:",   ", lua:",     ", buffer:",   ": native:", ", net:",
          ", download:", ", ab:",     ", load:",   "\nanim:",    ", skeleton:", ", rt:",     ", atexture:",
          ", atlas:",    ", mat:",    ", amesh:",  ", prefab:",  "\ngo:",       ",  audio:", ", asset:",
          ", wait:",     ", steal:",  ", storge:", ", io:",      "\nscreen:",   ", memtag:", ", uiLodStr:",
          ", rTexture:", "\nrGo:",    ", rNode:",  ", textGen:", "\nuimesh:",   ", gc: "}) {
        EXPECT_THAT(first, HasSubstr(label));
    }

    // 40 frames of 33 ms are 1.32 s, enough to close one window; 1 / 0.033 is about 30.3, shown as
    // 30.
    Step(40, 33ms);
    const std::string later = OverlayText();
    EXPECT_NE(later, first);
    EXPECT_THAT(later, MatchesRegex(R"(\[[0-9]+\.[0-9]+\] 30, .*)")) << "a completed one-second window at 30 frames";

    Run("ScriptCall.ShowFps(false)");
    Step();
    EXPECT_FALSE(IsCanvasShown());
    EXPECT_EQ(OverlayText(), later) << "a hidden overlay leaves its text alone";
}

TEST_F(ShowFPSTest, MadeObjectsRaiseTheObjectFigureAndItsHighestValueStaysAfterTheirRelease) {
    Run("ScriptCall.ShowFps(true)");
    Step();
    const std::vector<int64_t> before = Figure("\ngo:");
    ASSERT_EQ(before.size(), 3u);

    // Doubled braces come out of Format as single ones, and {0} becomes 100. The table ids is a
    // global, so that the later script can release the same objects.
    Run(Format(R"(
        ids = {{}}
        for i = 1, {0} do
            ids[i] = GameObjects.Create("toys", "top.prefab", false, function() end, WebGLLoadUtility.LoadPriority.Sync)
        end)",
               kObjectCount));
    StepUntil([&] { return GameObjects::GetStatistics().goCount >= before[1] + kObjectCount; });
    // The statistics may reach the count after the overlay has written its line, so one more frame
    // brings the text up to date.
    Step();
    const std::vector<int64_t> made = Figure("\ngo:");
    // The second number is the current count and the third the highest so far; right after the
    // rise they are equal.
    EXPECT_EQ(made[1], before[1] + kObjectCount);
    EXPECT_EQ(made[2], made[1]);

    Run("for _, id in ipairs(ids) do GameObjects.Release(id) end");
    Step(2);
    const std::vector<int64_t> released = Figure("\ngo:");
    EXPECT_EQ(released[1], before[1]);
    EXPECT_EQ(released[2], made[1]) << "the highest value is never lowered";

    // Off and on with a frame after each, so the overlay really goes through both states.
    Run("ScriptCall.ShowFps(false)");
    Step();
    Run("ScriptCall.ShowFps(true)");
    Step();
    EXPECT_EQ(Figure("\ngo:")[2], made[1]) << "switching off and on keeps the highest values";
}

TEST_F(ShowFPSTest, HeapOnlyModeShowsTheUsedHeapAndItsHighestValue) {
    Run("ScriptCall.ShowHeap(true)");
    Step();
    const std::string text = OverlayText();
    EXPECT_THAT(text, MatchesRegex("[0-9]+/[0-9]+"));
    const int64_t heapMb = Vellum::DeviceInfo::GetUsedHeapSize() / 1048576;
    // Parsing stops at the slash and gives the used heap in units of 1048576 bytes. The heap can
    // move between the overlay's reading and this one, hence the tolerance of 2.
    EXPECT_NEAR(std::stoll(text), heapMb, 2);

    Run("ScriptCall.ShowHeap(false)");
    Step();
    EXPECT_FALSE(IsCanvasShown()) << "heap mode off switches the overlay off";
    Run("ScriptCall.ShowFps(true)");
    Step();
    EXPECT_THAT(OverlayText(), HasSubstr(", bl:")) << "and leaves heap-only mode";
}

TEST_F(ShowFPSTest, TheBatteryFigureMeasuresSecondsPerPointFromTheFirstDrop) {
    // Set before the overlay is shown, so that its first reading is 100 and not the 0 that other
    // tests see.
    SystemInfos::SetBatteryLevel(100);
    Run("ScriptCall.ShowFps(true)");
    Step();
    EXPECT_THAT(OverlayText(), HasSubstr(", bl:100/100/0s/0s/0s, dc:"));
    // The drop from 100 to 99 starts the measuring, since it is unknown how long that point had
    // already been running. The step lets the overlay notice it before the long wait.
    SystemInfos::SetBatteryLevel(99);
    Step();
    Step(300, 1s);
    // One point after 300 frames of one second makes 300 seconds per point. With a single point
    // measured, the last three figures are the same.
    SystemInfos::SetBatteryLevel(98);
    Step();
    // "98/100/300s/300s/300s", give or take the truncation of both time stamps to whole seconds.
    const std::vector<int64_t> drain = Figure(", bl:");
    ASSERT_EQ(drain.size(), 5u);
    EXPECT_EQ(drain[0], 98);
    EXPECT_EQ(drain[1], 100);
    EXPECT_NEAR(drain[2], 300, 1);
    EXPECT_EQ(drain[3], drain[2]);
    EXPECT_EQ(drain[4], drain[2]);
}

TEST_F(ShowFPSTest, TheScriptsMayReplaceTheOverlaysText) {
    GetLua().SetGlobal("overlay", Overlay()->GetComponent<ShowFPS>());
    Run(R"(
        local label = overlay.text
        overlay.text = nil
        assert(overlay.text == nil)
        overlay.text = label
        assert(overlay.text == label))");
}

TEST_F(ShowFPSTest, TheShownOverlayDrawsItsTextOverTheScreen) {
    // Taken before the switch, as the picture to compare with; nothing else in the scene is
    // changed in between.
    const PixelImage hidden = Graphics::ReadScreen();
    Run("ScriptCall.ShowFps(true)");
    Step(2);
    const PixelImage shown = Graphics::ReadScreen();
    int changed = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // The comparison adds 1 for each pixel that differs. The window has 640 × 360 = 230400
            // of them, so 500 asks for a small part and does not depend on the exact glyphs.
            changed += shown.At(x, y) != hidden.At(x, y);
        }
    }
    EXPECT_GT(changed, 500) << "the text's glyphs";
}

}  // namespace
}  // namespace Lightfoot
