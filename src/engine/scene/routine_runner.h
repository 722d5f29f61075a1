#pragma once

#include <cstddef>

#include "engine/scene/behaviour.h"

namespace Vellum {

/// Owns the routines that behaviours have started, and steps them in the order in which they started.
class RoutineRunner {
public:
    static RoutineId Start(Behaviour& host, Routine routine);
    static void Stop(RoutineId id);
    static void StopAll(Behaviour& host);
    static bool IsRunning(RoutineId id);

    static void ResumeAfterUpdates();
    static void ResumeAtEndOfFrame();

private:
    static void ResumeAll();
    static void Step(size_t index);
    static void End(size_t index);
};

}  // namespace Vellum
