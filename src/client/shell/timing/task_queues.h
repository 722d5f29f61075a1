#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "client/shell/timing/listener_list.h"

namespace Lightfoot {

/// The waiting tasks of one scheduler. Main thread only, except Post.
class TaskQueues {
public:
    /// A task from Delay is run by the `runsToWait`th RunDue after it.
    explicit TaskQueues(size_t runsToWait) : nextFrameTaskLists(runsToWait) {}

    void Post(Action task);
    /// Any thread.
    bool HasPosts();
    void Delay(Action task);
    void DelayUntil(Action task, float realTime);

    /// Runs posted, then next-frame, then timed tasks, each group in its order. One that throws is logged.
    void RunDue();

    /// From inside a task, this also drops the tasks that were to follow it.
    void Clear();

private:
    struct DelayTime {
        float time = 0.0f;
        Action task;
    };

    void TakeForExecution(std::vector<Action>& tasks);
    void TakePosted();
    void TakeNextFrame();
    void TakeTimed();

    std::vector<Action> executing;
    std::vector<std::vector<Action>> nextFrameTaskLists;  // A ring, the soonest at `nextFrameDue`.
    size_t nextFrameDue = 0;
    std::vector<DelayTime> delayTasks;
    std::mutex postMutex;
    std::vector<Action> postTasks;

    /// Set with each post, so that a tick without any takes no lock.
    std::atomic<bool> hasPosts = false;
};

}  // namespace Lightfoot
