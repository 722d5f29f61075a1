/*
 * Drives frames from a clock that the tests move by hand and checks what runs, in which order and
 * at what time. Callbacks added to the frame phases, a probe and a routine write into one shared
 * list of calls, so their order can be compared directly. The time tests set scaled game time
 * against unscaled and real time, then read stopwatches and dates from the same clock.
 */
#include "base/format.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "tests/engine/scene/probe.h"

namespace Vellum {
namespace {

using FrameTest = SceneTest;

Routine NoteResumptions() {
    co_await Wait::NextFrame();
    Probe::calls.push_back("routine");
    co_await Wait::EndOfFrame();
    Probe::calls.push_back("end of frame");
}

TEST_F(FrameTest, RunsItsPhasesInOrder) {
    using enum FramePhase;
    for (const auto& [phase, name] : std::map<FramePhase, std::string>{{Physics, "physics"},
                                                                       {Input, "input"},
                                                                       {Animation, "animation"},
                                                                       {BeforeCanvases, "before canvases"},
                                                                       {Canvases, "canvases"},
                                                                       {Render, "render"}}) {
        // The callback runs long after the map is gone, so it takes its own copy of the name.
        FrameLoop::Add(phase, [name = name] { Probe::calls.push_back(name); });
    }
    const Handle<GameObject> object = MakeProbed("a");
    object->GetComponent<Probe>()->StartRoutine(NoteResumptions());
    // Destroy waits for the end of the frame: the object still starts, updates and resumes its
    // routine, and gets Disable and Destroy last.
    Object::Destroy(object);
    TakeCalls();

    // At 20 ms a physics step, 45 ms holds two steps and leaves 5 ms over.
    Step(1, 45ms);
    EXPECT_THAT(TakeCalls(), ElementsAre("a.Start", "a.Fixed", "physics", "a.Fixed", "physics", "input", "a.Update",
                                         "routine", "animation", "a.Late", "before canvases", "canvases", "render",
                                         "end of frame", "a.Disable", "a.Destroy"));
}

TEST_F(FrameTest, RefusesToStepOrStopFromInside) {
    // Both calls would re-enter the loop that is running them, so each is refused with an error
    // and the frame goes on.
    FrameLoop::Add(FramePhase::Input, Engine::Step);
    FrameLoop::Add(FramePhase::Input, Engine::Stop);
    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("inside a frame"), HasSubstr("inside a frame")));
}

TEST_F(FrameTest, ScalesAndCapsGameTimeButNotRealTime) {
    int physicsSteps = 0;
    FrameLoop::Add(FramePhase::Physics, [&] {
        // During physics the clock shows the time of the fixed step: the third step sees 0.06.
        EXPECT_FLOAT_EQ(Time::GetTime(), static_cast<float>(++physicsSteps) * 0.02f);
        EXPECT_EQ(Time::GetDeltaTime(), 0.02f);
    });
    // The 5 s are cut to a third of a second of game time. That holds 16 steps of 0.02 s, with the
    // rest carried over.
    Step(1, 5s);
    EXPECT_FLOAT_EQ(Time::GetDeltaTime(), 1.0f / 3);
    EXPECT_EQ(Time::GetUnscaledDeltaTime(), 5);
    EXPECT_EQ(physicsSteps, 16);

    Time::SetTimeScale(2);
    // At double speed one second adds 2 s of game time, which makes 100 more steps.
    Advance(1s);
    EXPECT_FLOAT_EQ(Time::GetTime(), 2 + 1.0f / 3);
    EXPECT_EQ(physicsSteps, 116);

    Time::SetTimeScale(0);
    // NaN is refused with an error and the scale stays 0, so the next frame has no game time.
    Time::SetTimeScale(std::nanf(""));
    Step();
    // No frame follows, so the unscaled time stays at 6.02 while the real time reads the clock at
    // once.
    clock.Advance(1s);
    EXPECT_EQ(Time::GetDeltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::GetUnscaledTime(), 6.02f);
    EXPECT_FLOAT_EQ(Time::GetRealtimeSinceStartup(), 7.02f);
    EXPECT_EQ(Time::GetFrameCount(), 52);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("time scale")));
}

TEST_F(FrameTest, StopwatchAndDateFollowTheClock) {
    Stopwatch stopwatch = Stopwatch::StartNew();
    clock.Advance(3ms);
    stopwatch.Stop();
    // Passes while the stopwatch is stopped and must not count. The 3 ms and 2 ms around it add up
    // to 5 ms, at 10,000 ticks a millisecond.
    clock.Advance(1s);
    stopwatch.Start();
    clock.Advance(2ms);
    EXPECT_EQ(stopwatch.GetElapsedTicks(), 50'000);
    EXPECT_EQ(stopwatch.GetElapsedMilliseconds(), 5);

    // In the middle of a month, so that the time zone does not matter.
    clock.SetDate(std::chrono::sys_days(2031y / 7 / 15) + 9250ms);
    const LocalDate date = Time::GetLocalDate();
    EXPECT_EQ(std::tuple(date.year, date.month, date.second, date.millisecond), std::tuple(2031, 7, 9, 250));
    EXPECT_EQ(Time::GetLongTimeText(), Format("{0:00}:{1:00}:09", date.hour, date.minute));
}

TEST_F(FrameTest, LongTimeTextCountsTwentyFourHoursWithLeadingZeros) {
    clock.SetDate(std::chrono::sys_days(2031y / 7 / 15));
    const LocalDate midnight = Time::GetLocalDate();
    // How far local time is past its own midnight when it is midnight in UTC. Two hours east this
    // is 7200, so the clock is set to 15:05:03 UTC, which reads 17:05:03 locally.
    const int offset = midnight.hour * 3600 + midnight.minute * 60;
    // Moves the local time to 17:05:03, whatever the machine's time zone.
    clock.SetDate(std::chrono::sys_days(2031y / 7 / 15) + std::chrono::seconds(17 * 3600 + 5 * 60 + 3 - offset));
    EXPECT_EQ(Time::GetLongTimeText(), "17:05:03");
}

}  // namespace
}  // namespace Vellum
