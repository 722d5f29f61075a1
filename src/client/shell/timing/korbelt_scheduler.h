#pragma once

#include "client/shell/timing/listener_list.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot::Korbelt {

/// The general library's scheduler. A behaviour of its own ticks it, so unlike SRPScheduler it goes on through a
/// restart. What is queued before that behaviour exists waits for it, and is dropped when it is destroyed.
/// Main thread only, except PostTask.
class Scheduler final : public Behaviour {
    VELLUM_CLASS(Scheduler, Behaviour)
public:
    /// Creates the behaviour when there is none. Of the operations below only RunCoroutine does so too.
    static Handle<Scheduler> Instance();

    static ListenerId AddFrameListener(Action listener);
    static void RemoveFrameListener(ListenerId id);

    /// Runs the task at the next tick, or in this one when a frame listener asks.
    static void Delay(Action task);

    /// Real seconds from now.
    static void Delay(Action task, float seconds);

    /// From any thread.
    static void PostTask(Action task);

    static RoutineId RunCoroutine(Routine routine);
    static void StopShcCoroutine(RoutineId id);

    static void Clear();

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Lightfoot::Korbelt
