/*
 * A second thread wakes once per watch period and compares the frame counter with the value it
 * last saw. A counter that stands still for longFrame gets one log line, and a passed deadline
 * ends the process. The destructor wakes the thread and joins it.
 */
#include "app/watchdog.h"

#include <cstdlib>
#include <string>

#include "base/activity.h"
#include "base/log.h"

namespace Lightfoot {
namespace {

std::string DescribeRunning() {
    const std::string running = Activity::GetCurrent();
    return running.empty() ? "the engine's frame" : running;
}

}  // namespace

// The thread uses the other members as soon as it starts, so it must stay the last one declared.
Watchdog::Watchdog(const Limits& limits) : limits(limits), thread([this] { Watch(); }) {}

Watchdog::~Watchdog() {
    {
        // Without the lock, the notification could fall between the thread's test of the flag and
        // its sleep.
        const std::lock_guard lock(mutex);
        isStopping = true;
    }
    wake.notify_one();
    thread.join();
}

void Watchdog::Watch() {
    uint64_t seenFrame = frameCount.load(std::memory_order_relaxed);
    Clock::time_point seenSince = Clock::now();
    bool isReported = false;
    std::unique_lock lock(mutex);
    while (!wake.wait_for(lock, limits.watchPeriod, [this] { return isStopping; })) {
        const Clock::time_point now = Clock::now();
        if (limits.deadline && now >= *limits.deadline) {
            Log::Error("The run did not end by its deadline, and is ended; still running: {0}", DescribeRunning());
            // Skips destructors and exit handlers, since the main thread may be stuck.
            std::_Exit(kDeadlineExitCode);
        }
        const uint64_t frame = frameCount.load(std::memory_order_relaxed);
        if (frame != seenFrame) {
            seenFrame = frame;
            seenSince = now;
            isReported = false;
        } else if (!isReported && now - seenSince >= limits.longFrame) {
            isReported = true;
            Log::Error("A frame has run for {0} seconds; still running: {1}",
                       std::chrono::duration<double>(limits.longFrame).count(), DescribeRunning());
        }
    }
}

}  // namespace Lightfoot
