#include "client/shell/timing/korbelt_scheduler.h"

#include "client/shell/timing/task_queues.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr size_t kTicksForDelay = 1;

Handle<Scheduler> instance;
ListenerList<Action> frameTasks;
TaskQueues tasks(kTicksForDelay);

}  // namespace

Handle<Scheduler> Scheduler::Instance() {
    if (!instance) {
        instance = GameObject::Create("Scheduler")->AddComponent<Scheduler>();
    }
    return instance;
}

ListenerId Scheduler::AddFrameListener(Action listener) {
    return frameTasks.Add(std::move(listener));
}

void Scheduler::RemoveFrameListener(ListenerId id) {
    frameTasks.Remove(id);
}

void Scheduler::Delay(Action task) {
    tasks.Delay(std::move(task));
}

void Scheduler::Delay(Action task, float seconds) {
    tasks.DelayUntil(std::move(task), Time::GetRealtimeSinceStartup() + seconds);
}

void Scheduler::PostTask(Action task) {
    tasks.Post(std::move(task));
}

RoutineId Scheduler::RunCoroutine(Routine routine) {
    return Instance()->StartRoutine(std::move(routine));
}

void Scheduler::StopShcCoroutine(RoutineId id) {
    StopRoutine(id);
}

void Scheduler::Clear() {
    frameTasks.Clear();
    tasks.Clear();
}

void Scheduler::Awake() {
    SceneManager::DontDestroyOnLoad(*GetGameObject());
}

void Scheduler::Update() {
    frameTasks.ForEach([](const Action& listener) { GuardedCall(listener); });
    tasks.RunDue();
}

void Scheduler::OnDestroy() {
    Clear();
}

}  // namespace Lightfoot::Korbelt
