#include "app/watchdog.h"

#include <gmock/gmock.h>

#include "base/activity.h"
#include "tests/support/log_capture.h"
#include "tests/support/patience.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// Long enough that a busy machine does not stall a healthy frame for as long.
constexpr Watchdog::Limits kQuickLimits{.longFrame = 1s, .watchPeriod = 5ms};

/// Frames that name their work and end while the watchdog reads the name.
void PlayFrames(Watchdog& watchdog, std::chrono::milliseconds length) {
    const auto end = Watchdog::Clock::now() + length;
    for (int frame = 0; Watchdog::Clock::now() < end; ++frame) {
        const Activity::Scope running(Format("frame {0}", frame));
        std::this_thread::sleep_for(1ms);
        watchdog.OnFrameEnd();
    }
}

TEST(WatchdogTest, AFrameThatDoesNotEndIsReportedOnceWithWhatItRuns) {
    const LogCapture log;
    Watchdog watchdog(kQuickLimits);
    PlayFrames(watchdog, 300ms);
    EXPECT_THAT(log.GetErrors(), IsEmpty());

    const Activity::Scope running("the stuck step");
    const auto deadline = Watchdog::Clock::now() + kHangLimit;
    while (log.GetErrors().empty() && Watchdog::Clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    // Many more periods, for a second report to come if one would.
    std::this_thread::sleep_for(20 * kQuickLimits.watchPeriod);
    EXPECT_THAT(log.GetErrors(), ElementsAre("A frame has run for 1 seconds; still running: the stuck step"));
}

TEST(WatchdogDeathTest, ARunPastItsDeadlineEndsWithItsCodeAndSaysWhatItRan) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Its frames end, but the run does not.
    const auto endless = [] {
        const Activity::Scope running("the endless step");
        Watchdog watchdog({.deadline = Watchdog::Clock::now() + 100ms, .watchPeriod = 5ms});
        while (true) {
            std::this_thread::sleep_for(1ms);
            watchdog.OnFrameEnd();
        }
    };
    EXPECT_EXIT(endless(), testing::ExitedWithCode(Watchdog::kDeadlineExitCode),
                "did not end by its deadline, and is ended; still running: the endless step");
}

}  // namespace
}  // namespace Lightfoot
