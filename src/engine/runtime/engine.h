#pragma once

#include "engine/platform/platform.h"
#include "engine/scene/clock.h"

namespace Vellum {

/// What a run of the engine is given. The defaults suit a run without a window.
struct EngineOptions {
    PlatformOptions platform;

    /// Null for the machine's own. It must stay alive until the engine has stopped.
    const Clock* clock = nullptr;
};

/// Starts, steps and stops the engine: the one place that knows all its modules. Main thread only.
class Engine {
public:
    /// Logs and returns false when the window cannot be opened. Throws when the engine is running already; after a
    /// stop it may be started again.
    static bool Start(const EngineOptions& options = {});

    /// Runs one frame.
    static void Step();

    /// Tells the behaviours of the quit, destroys every object and stops the modules. Not from inside a frame.
    static void Stop();

    static bool IsRunning();
};

}  // namespace Vellum
