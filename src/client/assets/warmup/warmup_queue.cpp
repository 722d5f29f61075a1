/*
 * Runs queued jobs from the front, in one time-limited slice for each Update that is due. Start
 * sets the first due time and every slice sets the next; Stop keeps the waiting jobs, whereas
 * Clear drops them.
 */
#include "client/assets/warmup/warmup_queue.h"

#include "base/format.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {

void WarmupQueue::Clear() {
    waitList.clear();
    isWarmuping = false;
}

void WarmupQueue::Start(float delay, float interval) {
    if (isWarmuping || waitList.empty()) {
        return;
    }
    WebGLLoginLog::LogStep(Format("[{0}Warmup] StartWarmup", subject));
    nextWarmupTime = SRPTime::GetFrameTime() + delay;
    warmupTimeInterval = interval;
    isWarmuping = true;
}

void WarmupQueue::Stop() {
    if (std::exchange(isWarmuping, false)) {
        WebGLLoginLog::LogStep(Format("[{0}Warmup] StopWarmup", subject));
    }
}

void WarmupQueue::Update() {
    if (!isWarmuping || waitList.empty() || SRPTime::GetFrameTime() < nextWarmupTime) {
        return;
    }
    const float startTime = Time::GetRealtimeSinceStartup();
    // At least one job runs. With a limit of 0.1 s and jobs of 0.06 s, the second ends the slice
    // at 0.12 s.
    do {
        // Taken off the queue before it runs, so a job may itself add work or clear the queue.
        const std::function<void()> job = std::move(waitList.front());
        waitList.pop_front();
        job();
    } while (!waitList.empty() && Time::GetRealtimeSinceStartup() - startTime < singleFrameTime);
    if (waitList.empty()) {
        WebGLLoginLog::LogStep(Format("[{0}Warmup] 所有{0}烘焙完成", subject));
    }
    nextWarmupTime = SRPTime::GetFrameTime() + warmupTimeInterval;
}

}  // namespace Lightfoot
