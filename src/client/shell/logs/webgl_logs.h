#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "base/enum_names.h"
#include "base/format.h"
#include "base/log.h"

namespace Lightfoot {

/// How often an error is printed for one key: always, once, or ten times.
LIGHTFOOT_ENUM(WebGLLogType, int32_t, Error, Error_One, Error_More);

/// The logging front of the services and the scripts. It keeps a phone from drowning in its own logs: repeated
/// messages stop being printed, and a flood of errors switches the console off. Counts last until the next restart.
/// Main thread only.
class WebGLLogs {
public:
    using ReportAction = std::function<void(const std::string&)>;

    /// Switches the console on. A release build then prints only errors; a development build has no limits.
    static void Initialize();

    /// Hands a queued error text to the report action, at most one in half a second.
    static void Update();
    static void OnGameStop();

    /// Floods are watched for from here on.
    static void OnEnterGameScene();
    static void SetIsUseLogLimit(bool isUse);

    static void Log(std::string_view log);
    static void LogWarning(std::string_view log);

    /// Counts under the tag, or under the text when the tag is empty. The text is printed as it stands, so one that
    /// carries a value from outside is made by Log::Line.
    static void LogError(WebGLLogType type, std::string_view log, std::string_view tag = {});
    /// The stack trace is the script's traceback where it wrote the line, when it wrote one itself.
    static void LogLuaError(std::string_view log, std::string_view tag, bool isExceptionLog,
                            std::string_view stackTrace = {});

    /// Counts the tag and throws.
    [[noreturn]] static void ThrowLuaException(const std::exception_ptr& exception, std::string_view tag);

    /// Whether this error text may still be thrown in detail, as opposed to being logged.
    static bool IsCanThrowDetailLuaException(std::string_view tag);

    /// Whether any detailed exception may still be recorded in this run.
    static bool IsCanThrowDetailLuaException();
    static void IncThrowDetailLuaExceptionCount();

    /// The crash-report agent calls this for each error on the console.
    static void OnVellumErrorMessageReceived(const std::string& reportLog = {}, ReportAction action = {});
};

}  // namespace Lightfoot
