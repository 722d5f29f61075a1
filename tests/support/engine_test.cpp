/*
 * Starts the engine on a manual clock and steps it, moving the clock before each engine step so
 * that the frame runs at the new time.
 */
#include "tests/support/engine_test.h"

#include <algorithm>

namespace Vellum {

EngineTest::EngineTest(EngineOptions options) {
    options.clock = &clock;
    EXPECT_TRUE(Engine::Start(options));
}

EngineTest::~EngineTest() {
    Engine::Stop();
}

void EngineTest::TearDown() {
    Engine::Stop();
}

void EngineTest::Step(int frames, std::chrono::nanoseconds frameTime) {
    for (int frame = 0; frame < frames; ++frame) {
        clock.Advance(frameTime);
        Engine::Step();
    }
}

// 50 ms become frames of 20, 20 and 10 ms.
void EngineTest::Advance(std::chrono::nanoseconds duration) {
    for (; duration > 0ns; duration -= kFrameTime) {
        Step(1, std::min<std::chrono::nanoseconds>(duration, kFrameTime));
    }
}

}  // namespace Vellum
