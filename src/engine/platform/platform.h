#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/files.h"
#include "engine/platform/window.h"

namespace Vellum {

struct PlatformOptions {
    Path packagedRoot;
    Path persistentRoot;  ///< Without one, stored settings last only until the platform stops.
    WindowOptions window;
    bool verbose = false;

    /// Stored before anything reads them. A value is an integer or a float when it reads as one, else a string.
    std::vector<std::pair<std::string, std::string>> settings;
};

/// Starts, drives and stops the services of this folder in their order.
class Platform {
public:
    /// Logs and returns false when the window cannot be opened. Call Stop either way.
    static bool Start(const PlatformOptions& options);

    /// Takes in the frame's input and the last written save of the stored settings, and moves HTTP requests on.
    static void BeginFrame();

    /// Delivers the frame's log lines.
    static void EndFrame();

    /// Saves the stored settings and puts every service back as it was before Start.
    static void Stop();
};

}  // namespace Vellum
