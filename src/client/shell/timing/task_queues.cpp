#include "client/shell/timing/task_queues.h"

#include <algorithm>

#include "engine/scene/guarded_call.h"
#include "engine/scene/time.h"

namespace Lightfoot {

void TaskQueues::Post(Action task) {
    const std::scoped_lock lock(postMutex);
    postTasks.push_back(std::move(task));
    hasPosts.store(true, std::memory_order_release);
}

bool TaskQueues::HasPosts() {
    // Not the flag, which a post that comes in while the tasks are taken leaves set.
    const std::scoped_lock lock(postMutex);
    return !postTasks.empty();
}

void TaskQueues::Delay(Action task) {
    const size_t latest = (nextFrameDue == 0 ? nextFrameTaskLists.size() : nextFrameDue) - 1;
    nextFrameTaskLists[latest].push_back(std::move(task));
}

void TaskQueues::DelayUntil(Action task, float realTime) {
    delayTasks.push_back({realTime, std::move(task)});
}

void TaskQueues::RunDue() {
    TakePosted();
    TakeNextFrame();
    TakeTimed();
    for (size_t i = 0; i < executing.size(); ++i) {
        const Action task = std::move(executing[i]);
        GuardedCall(task);
    }
    executing.clear();
}

void TaskQueues::Clear() {
    // Posts are destroyed outside the lock, since the destructor of what one holds may post again.
    TakePosted();
    executing.clear();
    delayTasks.clear();
    for (std::vector<Action>& tasks : nextFrameTaskLists) {
        tasks.clear();
    }
}

void TaskQueues::TakeForExecution(std::vector<Action>& tasks) {
    if (tasks.empty()) {
        return;
    }
    std::ranges::move(tasks, std::back_inserter(executing));
    tasks.clear();
}

void TaskQueues::TakePosted() {
    // The flag is cleared before the lock is taken, so a post that comes in between is taken now or at the next call.
    if (!hasPosts.exchange(false, std::memory_order_acquire)) {
        return;
    }
    const std::scoped_lock lock(postMutex);
    TakeForExecution(postTasks);
}

void TaskQueues::TakeNextFrame() {
    TakeForExecution(nextFrameTaskLists[nextFrameDue]);
    nextFrameDue = nextFrameDue + 1 == nextFrameTaskLists.size() ? 0 : nextFrameDue + 1;
}

void TaskQueues::TakeTimed() {
    if (delayTasks.empty()) {
        return;
    }
    const float now = Time::GetRealtimeSinceStartup();
    const auto isDue = [now](const DelayTime& delayed) { return delayed.time <= now; };
    for (DelayTime& delayed : delayTasks) {
        if (isDue(delayed)) {
            executing.push_back(std::move(delayed.task));
        }
    }
    std::erase_if(delayTasks, isDue);
}

}  // namespace Lightfoot
