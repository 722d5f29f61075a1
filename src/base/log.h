#pragma once

#include <functional>
#include <string_view>

#include "base/enum_names.h"
#include "base/format.h"

namespace Base {

LIGHTFOOT_ENUM(LogType, uint8_t, Error, Assert, Warning, Log, Exception);

/// Where every log line goes. Any thread may write; the sink and the observer are called on that thread, one line at
/// a time. A text without arguments is written as it stands, so it may hold braces.
class Log {
public:
    /// A value from outside (a version text, a server's answer) is cut after this many bytes in a line, and followed by
    /// its length, so that it cannot flood the log.
    static constexpr size_t kMaxArgumentLength = 500;

    /// A line may carry the stack trace of the code that wrote it; native lines carry none.
    using Sink = std::function<void(LogType, std::string_view text, std::string_view stackTrace)>;
    using Observer = std::function<void(LogType, std::string_view text)>;

    template <class... Args>
    static void Info(std::string_view pattern, const Args&... args) {
        WriteFormatted(LogType::Log, pattern, {FormatArgument(args)...});
    }

    template <class... Args>
    static void Warning(std::string_view pattern, const Args&... args) {
        WriteFormatted(LogType::Warning, pattern, {FormatArgument(args)...});
    }

    template <class... Args>
    static void Error(std::string_view pattern, const Args&... args) {
        WriteFormatted(LogType::Error, pattern, {FormatArgument(args)...});
    }

    static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

    /// A line made as the patterns above make theirs, each value cut, for a caller that hands the line on whole: to a
    /// counted error, or to a record that a report sends. A text that is written as it stands is not cut, so whatever
    /// carries a value from outside is made by a pattern, here or above.
    template <class... Args>
    static std::string Line(std::string_view pattern, const Args&... args) {
        return FormatArguments(pattern, std::initializer_list<FormatArgument>{FormatArgument(args)...},
                               kMaxArgumentLength);
    }

    /// A script's failure ends in its traceback, which needs more room than a value: at most 22 levels of a line each,
    /// some 2 KB with long names, behind the failure's own text.
    static constexpr size_t kMaxTracebackLength = 8 << 10;

    /// Like Line, for values that may end in a script's traceback: each is cut after kMaxTracebackLength bytes, since
    /// a failure's text can quote a server's answer of any length.
    template <class... Args>
    static std::string TracebackLine(std::string_view pattern, const Args&... args) {
        return FormatArguments(pattern, std::initializer_list<FormatArgument>{FormatArgument(args)...},
                               kMaxTracebackLength);
    }

    /// A line of a script, with the script's traceback where it was written. Its values are cut as TracebackLine cuts
    /// them, since a script's error text ends in a traceback too.
    template <class... Args>
    static void Traced(LogType type, std::string_view stackTrace, std::string_view pattern, const Args&... args) {
        WriteFormatted(type, pattern, {FormatArgument(args)...}, stackTrace, kMaxTracebackLength);
    }

    /// The engine's console installs itself here. Without a sink, errors go to stderr and the rest is dropped.
    static void SetSink(Sink sink);

    /// Sees every line before the sink does, whatever the sink makes of it. Returns the observer that it replaces.
    static Observer SetObserver(Observer observer);

private:
    static void WriteFormatted(LogType type, std::string_view pattern, std::initializer_list<FormatArgument> arguments,
                               std::string_view stackTrace = {}, size_t maxArgumentLength = kMaxArgumentLength);
};

constexpr bool IsError(LogType type) {
    return type != LogType::Log && type != LogType::Warning;
}

}  // namespace Base
