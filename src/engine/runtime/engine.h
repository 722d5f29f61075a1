#pragma once

#include "engine/scene/clock.h"

namespace Vellum {

/// What a run of the engine is given. The defaults suit a run without a window.
struct EngineOptions {
    /// Null for the machine's own. It must stay alive until the engine has stopped.
    const Clock* clock = nullptr;
};

/// Starts, steps and stops the engine: the one place that knows all its modules. Main thread only.
class Engine {
public:
    /// Throws when the engine is running. It may be started again after a stop.
    static void Start(const EngineOptions& options = {});

    /// Runs one frame.
    static void Step();

    /// Tells the behaviours of the quit, destroys every object and stops the modules. Not from inside a frame.
    static void Stop();

    static bool IsRunning();
};

}  // namespace Vellum
