#pragma once

#include <deque>
#include <string>

#include "base/event.h"

namespace Vellum {

/// Who and what a crash report would be about.
struct CrashContext {
    std::string channel;
    std::string version;
    std::string userId;
    int delaySeconds = 0;
    std::string applicationId;
    int sceneId = 0;
};

/// The crash-report agent. It records its ids and the latest errors of the console, and sends nothing anywhere.
/// Main thread only.
class CrashReporter {
public:
    static void ConfigureDefaults(std::string channel, std::string version, std::string userId, int delaySeconds);
    static void Start(std::string applicationId);

    /// From now on the agent is shown the console's errors. A second call changes nothing.
    static void EnableExceptionHandler();

    static void SetUserId(std::string userId);
    static void SetSceneId(int sceneId);

    static const CrashContext& GetContext();

    /// Oldest first.
    static const std::deque<std::string>& GetErrors();

    /// Raised after each error has been recorded.
    static Event<>& OnErrorHandled();

    static void Stop();
};

}  // namespace Vellum
