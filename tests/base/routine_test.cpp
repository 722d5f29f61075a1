#include "base/routine.h"

#include <gtest/gtest.h>

#include <memory>

namespace Base {
namespace {

class RoutineTest : public testing::Test {
protected:
    /// Steps as an owner does, with game time at half speed, and marks each frame's start in the trace.
    void RunFrames(int count) {
        for (int index = 0; index < count; ++index) {
            ++now.frame;
            now.time += 0.5;
            now.realTime += 1;
            trace += '|';
            for (const bool isEndOfFrame : {false, true}) {
                now.isEndOfFrame = isEndOfFrame;
                routine.Step(now);
            }
        }
    }

    Routine MarkAfter(Wait wait, char mark) {
        co_await wait;
        trace += mark;
    }

    Routine WaitInEveryWay() {
        co_await MarkAfter({}, 'a');
        co_await MarkAfter(Wait::Frames(2), 'b');
        co_await MarkAfter(Wait::EndOfFrame(), 'c');
        co_await MarkAfter(Wait::EndOfFrame(), 'd');
        co_await MarkAfter(Wait::Seconds(1), 'e');
        co_await MarkAfter(Wait::RealSeconds(1), 'f');
        co_await Wait::Until([this] { return now.frame == 9; });
        trace += 'g';
    }

    Routine StopSelf(std::shared_ptr<int> held) {
        routine.Stop();
        trace += std::to_string(*held);
        co_return;
    }

    static Routine Throw() {
        co_await Wait::NextFrame();
        throw std::runtime_error("broken");
    }

    Routine MarkAfterRoutine(Routine inner) {
        co_await std::move(inner);
        trace += "outer";
    }

    RoutineClock now;
    Routine routine;
    std::string trace;
};

TEST_F(RoutineTest, EachWaitEndsAtItsMoment) {
    routine = WaitInEveryWay();
    routine.Step(now);
    RunFrames(10);
    EXPECT_EQ(trace, "a||bc|d||e|f|||g|");
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(RoutineTest, StoppedFromInsideItRunsNoFurtherAndFreesItsLocals) {
    const auto held = std::make_shared<int>(7);
    routine = MarkAfterRoutine(StopSelf(held));
    EXPECT_FALSE(routine.Step(now));
    EXPECT_EQ(trace, "7");
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(RoutineTest, AnInnerExceptionEndsTheWholeRoutine) {
    routine = MarkAfterRoutine(Throw());
    routine.Step(now);
    EXPECT_THROW(RunFrames(1), std::runtime_error);
    RunFrames(1);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(trace, "||");
}

}  // namespace
}  // namespace Base
