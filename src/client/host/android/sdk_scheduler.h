#pragma once

#include "client/shell/timing/listener_list.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot::Korbelt {

/// Carries the host application's callbacks to the main thread. What a task or a listener throws is dropped without a
/// word, and such a listener is removed. Main thread only, except PostTask.
class SdkScheduler final : public Behaviour {
    VELLUM_CLASS(SdkScheduler, Behaviour)
public:
    /// Creates the behaviour when there is none, which drops whatever was queued before.
    static Handle<SdkScheduler> Instance();

    /// From any thread. The task runs in the next update.
    static void PostTask(Action task);

    static void Delay(Action task);

    /// Real seconds from now.
    static void Delay(Action task, float seconds);

    static ListenerId AddFrameListener(Action listener);
    static void RemoveFrameListener(ListenerId id);
    static RoutineId RunCoroutine(Routine routine);

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Lightfoot::Korbelt
