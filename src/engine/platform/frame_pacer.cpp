#include "engine/platform/frame_pacer.h"

#include <algorithm>
#include <thread>

#include "engine/platform/application.h"

namespace Vellum {

/// A hidden window has no display to wait for, and would otherwise spin.
constexpr int kPausedFrameRate = 10;

void FramePacer::Wait() {
    std::this_thread::sleep_until(Schedule(std::chrono::steady_clock::now()));
}

FramePacer::TimePoint FramePacer::Schedule(TimePoint now) {
    const int rate = Application::IsPaused() ? kPausedFrameRate : Application::GetTargetFrameRate();
    const TimePoint::duration second = std::chrono::seconds(1);
    due = rate > 0 ? std::max(due + second / rate, now) : now;
    return due;
}

}  // namespace Vellum
