/*
 * Checks routines, the coroutines that a behaviour hosts: when their waits end, and what stops
 * them. Two small coroutines do the work, one that waits and then calls, and one that counts
 * frames for ever. The counter is a shared pointer that each routine copies, so its use count also
 * tells whether the routines' frames have been destroyed.
 */
#include <memory>

#include "engine/scene/time.h"
#include "tests/engine/scene/probe.h"

namespace Vellum {
namespace {

class HostedRoutineTest : public SceneTest {
protected:
    // Takes its parameters by value, since the coroutine reads them after the caller's statement
    // has ended.
    static Routine CallAfter(Wait wait, std::function<void()> call) {
        co_await wait;
        call();
    }

    /// Counts its steps, one a frame, and makes a call during the second.
    static Routine Count(std::shared_ptr<int> steps, std::function<void()> onSecondStep = [] {}) {
        for (;;) {
            if (++*steps == 2) {
                onSecondStep();
            }
            co_await Wait::NextFrame();
        }
    }

    Handle<Probe> host = MakeProbed("host")->GetComponent<Probe>();
    std::shared_ptr<int> steps = std::make_shared<int>(0);
};

TEST_F(HostedRoutineTest, EachWaitEndsInItsFrame) {
    Time::SetTimeScale(0.5f);
    std::map<std::string, int> endedIn;
    const auto start = [&](const char* name, Wait wait) {
        host->StartRoutine(CallAfter(wait, [&endedIn, name] { endedIn[name] = Time::GetFrameCount(); }));
    };
    start("at once", {});
    start("end of frame", Wait::EndOfFrame());
    start("frames", Wait::Frames(3));
    start("real", Wait::RealSeconds(0.1));
    start("scaled", Wait::Seconds(0.1));
    start("until", Wait::Until([] { return Time::GetFrameCount() >= 7; }));

    // The frame numbers fit frames of 20 ms: 0.1 real seconds take 5 frames, and 0.1 scaled
    // seconds take 10 at half speed. An empty wait ends inside StartRoutine, before the first
    // frame.
    Step(12);
    const std::map<std::string, int> expected{{"at once", 0}, {"end of frame", 1}, {"frames", 3},
                                              {"real", 5},    {"scaled", 10},      {"until", 7}};
    EXPECT_EQ(endedIn, expected);
}

TEST_F(HostedRoutineTest, OutlastsDisablingButDiesWithAnInactiveOrDestroyedHost) {
    const RoutineId id = host->StartRoutine(Count(steps));
    host->SetEnabled(false);
    Step();
    EXPECT_EQ(*steps, 2);

    host->GetGameObject()->SetActive(false);
    // An inactive host refuses the routine without running its first step, so the count stays at
    // 2.
    EXPECT_EQ(host->StartRoutine(Count(steps)), RoutineId::None);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("inactive")));
    host->GetGameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(Behaviour::IsRoutineRunning(id));
    EXPECT_EQ(*steps, 2);

    host->StartRoutine(Count(steps));
    Object::DestroyImmediate(host);
    EXPECT_EQ(steps.use_count(), 1) << "The routines' locals must have been destroyed";
}

TEST_F(HostedRoutineTest, MayStopItselfStartOthersOrDestroyItsHost) {
    RoutineId id{};
    const auto otherSteps = std::make_shared<int>(0);
    // The second step comes a frame later, when id has been assigned. The routine stops itself and
    // still finishes the step. Its 100 newcomers take one step at once and another in the next
    // frame, which makes 200.
    id = host->StartRoutine(Count(steps, [&] {
        Behaviour::StopRoutine(id);
        for (int other = 0; other < 100; ++other) {
            host->StartRoutine(Count(otherSteps));
        }
    }));
    Step(2);
    EXPECT_EQ(*steps, 2);
    EXPECT_EQ(*otherSteps, 200);

    host->StartRoutine(CallAfter(Wait::NextFrame(), [&] { Object::DestroyImmediate(host->GetGameObject()); }));
    // Takes its first step at once, which brings the count to 3. The routine started before it
    // destroys the host in the next frame, so it gets no further.
    host->StartRoutine(Count(steps));
    Step(2);
    EXPECT_EQ(*steps, 3);
    EXPECT_EQ(otherSteps.use_count(), 1);
}

TEST_F(HostedRoutineTest, AnExceptionEndsOnlyItsOwnRoutine) {
    const RoutineId id = host->StartRoutine(CallAfter(Wait::NextFrame(), [] { throw std::runtime_error("boom"); }));
    host->StartRoutine(Count(steps));
    Step(2);
    EXPECT_FALSE(Behaviour::IsRoutineRunning(id));
    EXPECT_EQ(*steps, 3);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("boom")));
}

}  // namespace
}  // namespace Vellum
