/*
 * Starts the shell's clock and scheduler for a test, ticks them from the engine's frame loop, and
 * clears the scheduler and the game logs afterwards.
 */
#pragma once

#include <gmock/gmock.h>

#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_scheduler.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// An engine in whose every frame the frame clock and the scheduler tick.
class ShellTest : public EngineTest {
protected:
    ShellTest() {
        WebGLLogs::OnGameStop();
        SRPTime::Update();
        SRPScheduler::Initialize();
        FrameLoop::Add(FramePhase::Input, SRPTime::Update);
        FrameLoop::Add(FramePhase::Input, SRPScheduler::Update);
    }

    ~ShellTest() override {
        SRPScheduler::Dispose();
        WebGLLogs::OnGameStop();
    }

    // Members outlive the destructor's body, so lines logged while the scheduler is disposed of
    // are still captured.
    LogCapture log;
};

}  // namespace Lightfoot
