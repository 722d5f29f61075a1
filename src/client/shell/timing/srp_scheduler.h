#pragma once

#include "client/shell/timing/listener_list.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Does the services' work later or in every frame. SRPEngine starts it, ticks it early in each frame and disposes of
/// it at a restart. Main thread only, except PostTask and HasPostedTasks.
class SRPScheduler {
public:
    /// Starts with empty queues. Does nothing when it has been called already.
    static void Initialize();

    /// Stops the host's routines and drops everything that is queued.
    static void Dispose();

    /// Drops everything that is queued. Delay without a time then works again only after Dispose and Initialize.
    static void Clear();

    /// Calls the frame listeners, then the tasks that are due. One that throws is logged and the others still run.
    static void Update();

    static ListenerId AddFrameListener(Action listener);

    /// A listener that is gone already is ignored.
    static void RemoveFrameListener(ListenerId id);

    /// Runs the task at the second tick from now, or at the next when a frame listener asks. Dropped while the
    /// scheduler is not initialised.
    static void Delay(Action task);

    /// Real seconds, counted from SRPTime::GetFrameTime.
    static void Delay(Action task, float seconds);

    /// From any thread. The task runs on the main thread at the next tick.
    static void PostTask(Action task);

    /// Whether a posted task waits for the next tick. From any thread.
    static bool HasPostedTasks();

    /// The behaviour on which routines run: that of SRPEngine.
    static void SetRoutineHost(const Handle<Behaviour>& host);

    /// Without a host nothing starts, and the result is RoutineId::None.
    static RoutineId RunCoroutine(Routine routine);
    static void StopShcCoroutine(RoutineId id);
};

}  // namespace Lightfoot
