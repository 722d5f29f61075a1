#pragma once

#include <functional>
#include <string_view>

#include "base/log.h"

namespace Lightfoot {

class ScriptState;

/// The scripts' way into the client's logs.
class LuaLog {
public:
    /// Defines print_log, print_warning, print_error, console_error and c_print. They print tables by their contents.
    static void OpenLibs(ScriptState& state);

    /// Hands a script's text to WebGLLogs, which limits repeated errors.
    static void Write(LogType type, std::string_view text);

    /// The two sides of a failure, for one state. A failure that began in native code is remembered until a failed
    /// call of the same state claims it, which is then reported in detail the first time it is seen.
    struct FailureHooks {
        std::function<void(std::string_view message)> onNativeFailure;
        std::function<void(std::string_view text)> onCallFailure;
    };

    /// What the hooks remember dies with them, so that a new state never reports the cause of an old one's failure.
    static FailureHooks MakeFailureHooks();
};

}  // namespace Lightfoot
