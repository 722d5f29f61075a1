#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

/// Work that is done in slices with pauses between them, and told to the login log. Times are in seconds.
class WarmupQueue {
public:
    /// `subject` is what the log calls the work. A slice ends with the job that uses its time up.
    WarmupQueue(std::string_view subject, float singleFrameTime) : subject(subject), singleFrameTime(singleFrameTime) {}

    void Add(std::function<void()> job) { waitList.push_back(std::move(job)); }
    size_t GetCount() const { return waitList.size(); }
    /// Nothing waits and nothing runs.
    bool IsAtRest() const { return waitList.empty() && !isWarmuping; }
    void Clear();

    /// Does nothing while it is running, or when no work is left.
    void Start(float delay, float interval);
    void Stop();

    /// Runs a slice when one is due.
    void Update();

private:
    std::string_view subject;
    float singleFrameTime;
    std::deque<std::function<void()>> waitList;
    bool isWarmuping = false;
    float nextWarmupTime = 0;
    float warmupTimeInterval = 0;
};

}  // namespace Lightfoot
