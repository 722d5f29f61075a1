#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace Lightfoot {

/// Watches the main thread from its own: a frame that runs for some seconds is reported once with what it is
/// running, and a run past its deadline is ended, since a script's endless loop would otherwise hold it for good.
class Watchdog {
public:
    using Clock = std::chrono::steady_clock;

    /// The code of a run that the watchdog ends.
    static constexpr int kDeadlineExitCode = 3;

    struct Limits {
        /// None for a run that may go on for good.
        std::optional<Clock::time_point> deadline;
        /// How long a frame may run before the watchdog says what it is running.
        Clock::duration longFrame = std::chrono::seconds(5);
        Clock::duration watchPeriod = std::chrono::milliseconds(100);
    };

    /// Starts the watching thread.
    explicit Watchdog(const Limits& limits);

    /// Stops it and waits for it.
    ~Watchdog();

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    /// Main thread, once a frame.
    void OnFrameEnd() { frameCount.fetch_add(1, std::memory_order_relaxed); }

private:
    void Watch();

    const Limits limits;
    std::atomic<uint64_t> frameCount = 0;
    std::mutex mutex;
    std::condition_variable wake;
    bool isStopping = false;
    std::thread thread;
};

}  // namespace Lightfoot
