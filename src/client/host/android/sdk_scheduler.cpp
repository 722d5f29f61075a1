#include "client/host/android/sdk_scheduler.h"

#include <mutex>
#include <type_traits>

#include "client/shell/timing/task_queues.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"

namespace Lightfoot::Korbelt {
namespace {

// The host's threads go on calling back while the process exits and destroys its statics, and nothing can end them
// from here. So their posts pass a gate that is never destroyed, and which closes before the queue goes.
static_assert(std::is_trivially_destructible_v<std::mutex>);
std::mutex postGateMutex;
bool isPostGateOpen = true;

// The lists live as long as the component, whose creation and destruction empty them; no restart touches them.
Handle<SdkScheduler> instance;
ListenerList<Action> frameTasks;
TaskQueues tasks(1);

/// Made after the queue, so that it is destroyed before it.
struct PostGateCloser {
    ~PostGateCloser() {
        const std::lock_guard lock(postGateMutex);
        isPostGateOpen = false;
    }
} postGateCloser;

/// Returns whether the action came back normally.
bool RunQuietly(const Action& action) {
    try {
        action();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Action Quieten(Action task) {
    return [task = std::move(task)] { RunQuietly(task); };
}

void Clear() {
    frameTasks.Clear();
    tasks.Clear();
}

}  // namespace

Handle<SdkScheduler> SdkScheduler::Instance() {
    if (!instance) {
        instance = GameObject::Create("Scheduler")->AddComponent<SdkScheduler>();
    }
    return instance;
}

void SdkScheduler::PostTask(Action task) {
    // A task that comes too late is destroyed when this returns, outside the lock.
    const std::lock_guard lock(postGateMutex);
    if (isPostGateOpen) {
        tasks.Post(Quieten(std::move(task)));
    }
}

void SdkScheduler::Delay(Action task) {
    tasks.Delay(Quieten(std::move(task)));
}

void SdkScheduler::Delay(Action task, float seconds) {
    tasks.DelayUntil(Quieten(std::move(task)), Time::GetRealtimeSinceStartup() + seconds);
}

ListenerId SdkScheduler::AddFrameListener(Action listener) {
    const auto ownId = std::make_shared<ListenerId>();
    *ownId = frameTasks.Add([ownId, listener = std::move(listener)] {
        if (!RunQuietly(listener)) {
            frameTasks.Remove(*ownId);
        }
    });
    return *ownId;
}

void SdkScheduler::RemoveFrameListener(ListenerId id) {
    frameTasks.Remove(id);
}

RoutineId SdkScheduler::RunCoroutine(Routine routine) {
    return Instance()->StartRoutine(std::move(routine));
}

void SdkScheduler::Awake() {
    Clear();
    SceneManager::DontDestroyOnLoad(*GetGameObject());
}

void SdkScheduler::Update() {
    frameTasks.ForEach([](const Action& listener) { listener(); });
    tasks.RunDue();
}

void SdkScheduler::OnDestroy() {
    Clear();
}

}  // namespace Lightfoot::Korbelt
