#include "client/shell/timing/srp_scheduler.h"

#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/timing/task_queues.h"

namespace Lightfoot {
namespace {

constexpr size_t kTicksForDelay = 2;

bool isInitialized = false;
bool acceptsNextFrameTasks = false;
ListenerList<Action> frameTasks;
TaskQueues tasks(kTicksForDelay);
Handle<Behaviour> routineHost;

void CallListener(const Action& listener) {
    try {
        listener();
    } catch (const std::exception& error) {
        // Counted, because a listener that fails tends to do so in every frame.
        WebGLLogs::LogError(WebGLLogType::Error_More, Log::TracebackLine("{0}", error.what()));
    }
}

}  // namespace

void SRPScheduler::Initialize() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    Clear();
    acceptsNextFrameTasks = true;
}

void SRPScheduler::Dispose() {
    if (!isInitialized) {
        return;
    }
    isInitialized = false;
    if (routineHost) {
        routineHost->StopAllRoutines();
    }
    Clear();
}

void SRPScheduler::Clear() {
    acceptsNextFrameTasks = false;
    frameTasks.Clear();
    tasks.Clear();
}

void SRPScheduler::Update() {
    if (isInitialized) {
        frameTasks.ForEach(CallListener);
        tasks.RunDue();
    }
}

ListenerId SRPScheduler::AddFrameListener(Action listener) {
    return frameTasks.Add(std::move(listener));
}

void SRPScheduler::RemoveFrameListener(ListenerId id) {
    frameTasks.Remove(id);
}

void SRPScheduler::Delay(Action task) {
    if (acceptsNextFrameTasks) {
        tasks.Delay(std::move(task));
    }
}

void SRPScheduler::Delay(Action task, float seconds) {
    tasks.DelayUntil(std::move(task), SRPTime::GetFrameTime() + seconds);
}

void SRPScheduler::PostTask(Action task) {
    tasks.Post(std::move(task));
}

void SRPScheduler::SetRoutineHost(const Handle<Behaviour>& host) {
    routineHost = host;
}

RoutineId SRPScheduler::RunCoroutine(Routine routine) {
    return routineHost ? routineHost->StartRoutine(std::move(routine)) : RoutineId::None;
}

void SRPScheduler::StopShcCoroutine(RoutineId id) {
    Behaviour::StopRoutine(id);
}

}  // namespace Lightfoot
