#pragma once

#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

/// A time-stamped record of what the client does between start-up and the game scene, which shows a developer where
/// the time of a login goes. The Log operations do nothing unless it is recording. Main thread only.
class WebGLLoginLog {
public:
    /// Starts recording, unless the login is complete.
    static void Open();
    static void TryCompleteLoginLog();
    static void OnGameStop();

    /// For callers whose text is costly to build.
    static bool IsRecording();
    static bool IsAllStepComplete();

    // Sizes are in bytes.
    static void LogStep(std::string_view stepName);
    static void LogReqDownload(std::string_view url, int size);
    static void LogDownloadComplete(std::string_view url, int size);
    static void LogWWW(std::string_view url, int size);
    static void LogSocketMsg(std::string_view message);

    /// A summary, then every recorded line.
    static std::string BuildReportText();
};

}  // namespace Lightfoot
