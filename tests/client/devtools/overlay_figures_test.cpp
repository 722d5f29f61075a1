#include "client/devtools/tools/overlay_figures.h"

#include <gtest/gtest.h>

namespace Lightfoot {
namespace {

TEST(OverlayFiguresTest, PlayTimeShowsMinutesAndUnpaddedSecondsBeforeTheRate) {
    EXPECT_EQ(FormatPlayTime(65.5f, 30), "[1.5] 30");
    EXPECT_EQ(FormatPlayTime(59.9f, 0), "[0.59] 0");
    EXPECT_EQ(FormatPlayTime(3600.0f, 60), "[60.0] 60");
}

TEST(OverlayFiguresTest, TheRateIsZeroUntilAWindowHasRunLongerThanItsLength) {
    OverlayFrameRate rate;
    for (int frame = 0; frame < 4; ++frame) {
        rate.Count(0.25f);
    }
    // Exactly one second is not yet longer than the window.
    EXPECT_EQ(rate.m_FPS, 0);
    rate.Count(0.25f);
    EXPECT_EQ(rate.m_FPS, 4);
    EXPECT_EQ(rate.m_FrameCount, 0);
    // A slow window rounds down: three frames over 1.5 s.
    for (int frame = 0; frame < 3; ++frame) {
        rate.Count(0.5f);
    }
    EXPECT_EQ(rate.m_FPS, 2);
}

TEST(OverlayFiguresTest, BatteryDrainIsMeasuredFromTheFirstDrop) {
    struct Reading {
        int second;
        int level;
        const char* figure;
    };
    const Reading readings[] = {
        {0, 100, "100/100/0s/0s/0s"},        {60, 99, "99/100/0s/0s/0s"},        {300, 99, "99/100/0s/0s/0s"},
        {360, 98, "98/100/300s/300s/300s"},  {400, 98, "98/100/300s/300s/300s"}, {560, 97, "97/100/200s/200s/250s"},
        {1160, 96, "96/100/600s/200s/366s"},
    };
    BatteryDrain drain;
    for (const Reading& reading : readings) {
        drain.Observe(reading.level);
        drain.Measure(reading.level, reading.second);
        EXPECT_EQ(drain.Format(reading.level), reading.figure) << "at second " << reading.second;
    }
}

TEST(OverlayFiguresTest, ALevelThatRisesAgainIsNoDrop) {
    BatteryDrain drain;
    for (const auto& [second, level] : {std::pair{10, 50}, {20, 49}, {30, 80}, {40, 79}}) {
        drain.Observe(level);
        drain.Measure(level, second);
    }
    // Charged to 80 after the first drop, one point down from there is no drop below 49.
    EXPECT_EQ(drain.Format(79), "79/80/0s/0s/0s");
}

}  // namespace
}  // namespace Lightfoot
