/*
 * Steps the engine frame by frame and compares the tasks that ran, and their order, with an
 * expected string of letters. Tasks append to one shared trace, which each tick empties first, so
 * a comparison covers a single frame. Further tests drive the web jobs, the frozen time readings
 * and the signal, which needs no engine.
 */
#include <thread>

#include "client/shell/events/signal.h"
#include "client/shell/timing/korbelt_scheduler.h"
#include "client/shell/timing/webgl_jobs.h"
#include "engine/scene/game_object.h"
#include "tests/client/shell/shell_test.h"
#include "tests/support/patience.h"

namespace Lightfoot {
namespace {

class SchedulerTest : public ShellTest {
protected:
    Action Note(char letter) {
        return [this, letter] { trace += letter; };
    }

    /// What runs in the next frame.
    std::string Tick() {
        trace.clear();
        Step();
        return trace;
    }

    std::string trace;
};

void Fail() {
    throw std::runtime_error("snapped");
}

TEST_F(SchedulerTest, RunsListenersThenPostedThenNextFrameThenTimedTasks) {
    SRPScheduler::Delay(Note('n'));
    SRPScheduler::Delay(Note('t'), 0.035f);
    // This delay is shorter than the one before it, yet the second tick, in which both are due,
    // gives "tu": timed tasks run in the order they were queued, not by due time.
    SRPScheduler::Delay(Note('u'), 0.025f);
    SRPScheduler::AddFrameListener(Note('l'));
    EXPECT_EQ(Tick(), "l");
    std::thread([this] { SRPScheduler::PostTask(Note('p')); }).join();
    EXPECT_EQ(Tick(), "lpntu");
    EXPECT_EQ(Tick(), "l");
}

TEST_F(SchedulerTest, PostsFromThreadsThatRunBesideTheTicksAllRunOnTheMainThreadInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kPostsEach = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Plain integers are enough, because the posted tasks touch them on the main thread alone.
    // They are declared before the threads, which are therefore joined first.
    std::array<int, kThreads> next{};
    int ran = 0;
    std::vector<std::jthread> posters;
    for (int thread = 0; thread < kThreads; ++thread) {
        posters.emplace_back([&, thread] {
            for (int number = 0; number < kPostsEach; ++number) {
                SRPScheduler::PostTask([&, thread, number] {
                    EXPECT_EQ(std::this_thread::get_id(), mainThread);
                    EXPECT_EQ(number, next[thread]++);
                    ++ran;
                });
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (ran < kThreads * kPostsEach && std::chrono::steady_clock::now() < deadline) {
        Step();
    }
    // Clearing joins the threads, so every post is queued by now, and the two frames run what is
    // left.
    posters.clear();
    Step(2);
    EXPECT_THAT(next, testing::Each(kPostsEach));
}

TEST_F(SchedulerTest, DelayWaitsATickLessFromAListenerAndInTheLibraryScheduler) {
    // The listener reads id by reference during the tick, when it is already assigned. A delay
    // from a listener in tick 1 runs in tick 2 ("a"); one from a posted task in tick 1 runs in
    // tick 3 ("b").
    ListenerId id = SRPScheduler::AddFrameListener([&] {
        SRPScheduler::RemoveFrameListener(id);
        SRPScheduler::Delay(Note('a'));
        SRPScheduler::PostTask([this] { SRPScheduler::Delay(Note('b')); });
    });
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(Tick(), "a");
    EXPECT_EQ(Tick(), "b");

    // Here a delay from a listener runs within the same tick ("c"), while one from a delayed task
    // waits for the next tick ("d").
    Korbelt::Scheduler::Delay([this] { Korbelt::Scheduler::Delay(Note('d')); });
    id = Korbelt::Scheduler::AddFrameListener([&] {
        Korbelt::Scheduler::RemoveFrameListener(id);
        Korbelt::Scheduler::Delay(Note('c'));
    });
    EXPECT_EQ(Tick(), "") << "nothing ticks before the behaviour exists";
    Korbelt::Scheduler::Instance();
    EXPECT_EQ(Tick(), "c");
    EXPECT_EQ(Tick(), "d");
}

TEST_F(SchedulerTest, ListenersMayChangeTheListDuringTheWalk) {
    ListenerId doomed{};
    const ListenerId first = SRPScheduler::AddFrameListener([&] {
        SRPScheduler::RemoveFrameListener(first);
        SRPScheduler::RemoveFrameListener(doomed);
        SRPScheduler::AddFrameListener([this] {
            trace += 'b';
            SRPScheduler::AddFrameListener(Note('c'));
        });
    });
    doomed = SRPScheduler::AddFrameListener(Note('x'));
    SRPScheduler::AddFrameListener(Note('a'));
    // The first listener removes x before its turn and adds b, which still runs in this tick; the
    // c that b adds does not.
    EXPECT_EQ(Tick(), "ab");
    // By now b has run twice and added a listener each time, hence two c's.
    EXPECT_EQ(Tick(), "abcc");
}

TEST_F(SchedulerTest, FailuresAreLoggedAndStopNothing) {
    SRPScheduler::AddFrameListener(Fail);
    SRPScheduler::AddFrameListener(Note('l'));
    SRPScheduler::PostTask(Fail);
    SRPScheduler::PostTask(Note('p'));
    EXPECT_EQ(Tick(), "lp");
    Step(20);
    // The listener stays registered for 21 frames and the task throws once, so 11 lines show that
    // a repeated failure is not logged every time.
    EXPECT_EQ(log.Count("snapped"), 11);
}

TEST_F(SchedulerTest, NothingQueuedSurvivesARestartFromInsideATask) {
    const Handle<Behaviour> host = Korbelt::Scheduler::Instance();
    SRPScheduler::SetRoutineHost(host);
    const RoutineId routine = SRPScheduler::RunCoroutine([]() -> Routine { co_await Wait::Seconds(100); }());
    EXPECT_TRUE(Behaviour::IsRoutineRunning(routine));
    SRPScheduler::PostTask(SRPScheduler::Dispose);
    SRPScheduler::PostTask(Note('p'));
    SRPScheduler::Delay(Note('t'), 0.05f);
    EXPECT_EQ(Tick(), "");
    EXPECT_FALSE(Behaviour::IsRoutineRunning(routine));

    // Queued between Dispose and Initialize, this task must be dropped by the latter.
    SRPScheduler::Delay(Note('n'));
    SRPScheduler::Initialize();
    Step(5);
    EXPECT_EQ(trace, "");
}

TEST_F(SchedulerTest, JobsRunAFixedNumberOfIndicesEachTick) {
    struct Job : IWebGLJobParallelFor {
        explicit Job(std::string& trace) : trace(trace) {}
        void Execute(int index) override { trace += std::to_string(index); }
        std::string& trace;
    };
    WebGLJobs::Initialize();
    WebGLJobs::Add({std::make_unique<Job>(trace), 0, 6, 4});
    EXPECT_EQ(Tick(), "0123");
    EXPECT_EQ(Tick(), "45");
    EXPECT_EQ(Tick(), "");
    WebGLJobs::Dispose();
}

using SRPTimeTest = ShellTest;

TEST_F(SRPTimeTest, FreezesItsReadingsForTheFrame) {
    Step(1, 7ms);
    const float time = SRPTime::GetFrameTime();
    // Milliseconds are padded to two digits, so 7 ms reads as .07 and does not mean hundredths.
    EXPECT_THAT(SRPTime::GetLogerTimeStr(), HasSubstr(Format(":00.07-{0}】", SRPTime::GetFrameCount() % 999)));
    clock.Advance(1s);
    EXPECT_EQ(SRPTime::GetFrameTime(), time);
    Step();
    EXPECT_GT(SRPTime::GetFrameTime(), time + 1);
}

TEST_F(SRPTimeTest, NoticesALongRunOfSlowFrames) {
    // The 180th slow frame is still tolerated, the 181st raises the flag, and one frame of 100 ms
    // lowers it.
    Step(180, 250ms);
    EXPECT_FALSE(SRPTime::GetIsExceptionDeltaTime());
    Step(1, 250ms);
    EXPECT_TRUE(SRPTime::GetIsExceptionDeltaTime());
    Step(1, 100ms);
    EXPECT_FALSE(SRPTime::GetIsExceptionDeltaTime());
}

TEST(SignalTest, SubscribersMayDisposeThemselvesAndDestroyTheSignal) {
    auto signal = std::make_unique<Korbelt::Signal>();
    std::string trace;
    Korbelt::SignalHandle once = signal->Add([&](Korbelt::SignalArguments arguments) {
        once.Dispose();
        trace += std::any_cast<char>(arguments[0]);
    });
    Korbelt::SignalHandle always = signal->Add([&](auto) { trace += 'b'; });
    const std::any arguments[] = {'a'};
    signal->Invoke(arguments);

    signal->Add([&](auto) { signal.reset(); });
    // No arguments are passed, so the first subscriber, which reads arguments[0], must be gone.
    // The last one destroys the signal during this call, and the handle disposed of next outlives
    // its signal.
    signal->Invoke();
    always.Dispose();
    EXPECT_EQ(trace, "abb");
}

}  // namespace
}  // namespace Lightfoot
