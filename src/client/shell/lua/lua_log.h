#pragma once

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

    // The two sides of a failure. One that began in native code is reported in detail the first time it is seen.
    static void OnNativeFailure(std::string_view message);
    static void OnCallFailure(std::string_view text);
};

}  // namespace Lightfoot
