/*
 * Checks the table of frame rates and the ring of frame times behind the average and low figures.
 * The table tests pass whole frames through the engine's clock with Frame() and read the result
 * with Rows(), while the ring tests feed durations straight to UpdateFrame(), so hundreds of
 * thousands of frames need no engine step.
 */
#include "client/devtools/profiling/webgl_fps_profile.h"

#include <gmock/gmock.h>

#include "base/strings.h"
#include "client/shell/timing/srp_time.h"
#include "tests/support/engine_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class FpsProfileTest : public EngineTest {
protected:
    FpsProfileTest() { profile.Start(); }

    /// One frame of the engine, of which the scripts take the given time.
    void Frame(std::chrono::milliseconds frameTime, std::chrono::milliseconds scriptTime = {}) {
        profile.BeginLuaCall();
        clock.Advance(scriptTime);
        profile.EndLuaCall();
        // The script time has already moved the clock, so only the rest is stepped and the frame
        // lasts frameTime in all. A script time above the frame time would make this negative.
        Step(1, frameTime - scriptTime);
        // The client's frame loop does this.
        SRPTime::Update();
        profile.Update();
    }

    /// The table's rows without the header, each cut at its event column.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // The pieces are views into the text, so the report is kept in a member while they are
        // read, and each row is copied out.
        for (const std::string_view line : Split(report = profile.BuildReport(), "\n")) {
            if (!line.empty() && !line.starts_with("AvgFPS")) {
                rows.emplace_back(line);
            }
        }
        return rows;
    }

    WebGLFpsProfile profile;
    std::string report;
};

TEST_F(FpsProfileTest, EachRowHoldsItsSecondsRateLongestFrameAndLongestScriptFrame) {
    for (int frame = 0; frame < 150; ++frame) {
        Frame(20ms, frame == 70 ? 3ms : 2ms);
    }
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_THAT(rows[0], StartsWith("50.0,20,3,Show{AvgFps:50"));
    // A steady 2 ms would add up across frames if the accumulator were cleared only at a new maximum.
    EXPECT_EQ(rows[1], "50.0,20,2,");
    // The longest script time is held in stopwatch ticks, so 3 ms is three thousandths of the
    // frequency.
    EXPECT_EQ(profile.GetGenerateData().maxLuaFrameTime, 3 * Stopwatch::kFrequency / 1000);
    EXPECT_EQ(profile.GetLuaAvgCost(), 2.0f);
}

TEST_F(FpsProfileTest, EventsFollowTheRowOfTheirSecondAndNoOther) {
    Frame(20ms);
    profile.AddEventName("before the first row");
    for (int frame = 0; frame < 125; ++frame) {
        Frame(20ms);
    }
    profile.AddEventName("OnLoadScene city,town");
    profile.AddEventName("OnRoleLevelUp 12");
    for (int frame = 0; frame < 50; ++frame) {
        Frame(20ms);
    }
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The comma inside the event becomes a space, as it would otherwise open another column, and
    // semicolons join events of one row.
    EXPECT_THAT(rows[0], StartsWith("50.0,20,0,OnLoadScene city town;OnRoleLevelUp 12;Show{"));
    EXPECT_EQ(rows[1], "50.0,20,0,");
    EXPECT_EQ(report.find("before"), std::string::npos);
}

TEST_F(FpsProfileTest, TheLowFigureAveragesTheLongestHundredthOfTheRing) {
    struct Case {
        int frames;
        float expected;
    };
    // Below 100 frames the hundredth is less than one frame.
    for (const Case& test : {Case{99, -1.0f}, Case{150, 10.0f}, Case{200, 12.5f}}) {
        WebGLFpsProfile ring;
        for (int frame = 0; frame < test.frames; ++frame) {
            const bool isLong = frame == 5 || frame == 6;
            ring.UpdateFrame(isLong ? (frame == 5 ? 0.1f : 0.06f) : 0.02f);
        }
        EXPECT_FLOAT_EQ(ring.GetLowFps(0.01f), test.expected) << test.frames;
    }
    EXPECT_EQ(WebGLFpsProfile().GetAverageFps(), -1.0f);
}

TEST_F(FpsProfileTest, TheRingKeepsTheLast216001FramesAndTheirSum) {
    constexpr int kRingSize = WebGLFpsProfile::kMaxFrameSaveCount + 1;
    for (int frame = 0; frame < kRingSize; ++frame) {
        profile.UpdateFrame(0.04f);
    }
    EXPECT_NEAR(profile.GetAverageFps(), 25.0f, 0.05f);
    // The second pass overwrites each slot once. Had the sum kept the old times, it would hold
    // 0.06 s per slot and give about 16.7 instead of 50.
    for (int frame = 0; frame < kRingSize; ++frame) {
        profile.UpdateFrame(0.02f);
    }
    EXPECT_NEAR(profile.GetAverageFps(), 50.0f, 0.1f);
    EXPECT_NEAR(profile.GetLowFps(0.01f), 50.0f, 0.01f);
}

}  // namespace
}  // namespace Lightfoot
