#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "engine/runtime/engine.h"

namespace Vellum {

using namespace std::chrono_literals;

/// Runs each test in a freshly started engine whose clock moves only with the frames that the test steps.
class EngineTest : public testing::Test {
protected:
    /// One physics step to a frame.
    static constexpr std::chrono::milliseconds kFrameTime{20};

    /// The engine runs from this constructor on, so the members of a derived fixture may use it.
    explicit EngineTest(EngineOptions options = {});
    ~EngineTest() override;

    /// Stops the engine while the members of a derived fixture, which callbacks may use, are still there.
    void TearDown() override;

    void Step(int frames = 1, std::chrono::nanoseconds frameTime = kFrameTime);

    /// Steps frames until the time has passed; the last one may be shorter.
    void Advance(std::chrono::nanoseconds duration);

    ManualClock clock;
};

}  // namespace Vellum
