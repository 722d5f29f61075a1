#include "client/shell/timing/task_queues.h"

#include <algorithm>

#include "engine/scene/guarded_call.h"
#include "engine/scene/time.h"

namespace Lightfoot {

void TaskQueues::Post(Action task) {
    const std::scoped_lock lock(postMutex);
    postTasks.push_back(std::move(task));
}

void TaskQueues::Delay(Action task) {
    nextFrameTaskLists.back().push_back(std::move(task));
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
    std::ranges::move(tasks, std::back_inserter(executing));
    tasks.clear();
}

void TaskQueues::TakePosted() {
    const std::scoped_lock lock(postMutex);
    TakeForExecution(postTasks);
}

void TaskQueues::TakeNextFrame() {
    TakeForExecution(nextFrameTaskLists.front());
    std::ranges::rotate(nextFrameTaskLists, nextFrameTaskLists.begin() + 1);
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
