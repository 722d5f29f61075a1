#include "base/log.h"

#include "base/strings.h"
#include "base/url_credentials.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Base {
namespace {

struct Outputs {
    std::recursive_mutex mutex;  // A sink may log.
    Log::Sink sink;
    Log::Observer observer;
};

Outputs& GetOutputs() {
    // Never destroyed: the destructors of other statics may log.
    static Outputs& outputs = *new Outputs;
    return outputs;
}

}  // namespace

namespace {

constexpr std::string_view kNul("\0", 1);

/// An address loses its credentials. A NUL is written as "\0", because wherever a line is written as C text it would
/// end the line there and glue the next one onto it. Empty when the text needs neither, so that the common line is not
/// copied.
std::string MakeWritable(std::string_view unsafeText) {
    const bool hasAddress = unsafeText.find("://") != std::string_view::npos;
    const bool hasNul = unsafeText.find(kNul) != std::string_view::npos;
    if (!hasAddress && !hasNul) {
        return {};
    }
    const std::string redacted = hasAddress ? WithoutCredentials(unsafeText) : std::string(unsafeText);
    return hasNul ? Replace(redacted, kNul, "\\0") : redacted;
}

}  // namespace

void Log::Write(LogType type, std::string_view unsafeText, std::string_view unsafeStackTrace) {
    const std::string writable = MakeWritable(unsafeText);
    const std::string_view text = writable.empty() ? unsafeText : std::string_view(writable);
    const std::string writableTrace = MakeWritable(unsafeStackTrace);
    const std::string_view stackTrace = writableTrace.empty() ? unsafeStackTrace : std::string_view(writableTrace);
    Outputs& outputs = GetOutputs();
    const std::lock_guard lock(outputs.mutex);
    if (outputs.observer) {
        outputs.observer(type, text);
    }
    if (outputs.sink) {
        outputs.sink(type, text, stackTrace);
    } else if (IsError(type) && !outputs.observer) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

void Log::SetSink(Sink sink) {
    Outputs& outputs = GetOutputs();
    const std::lock_guard lock(outputs.mutex);
    outputs.sink = std::move(sink);
}

Log::Observer Log::SetObserver(Observer observer) {
    Outputs& outputs = GetOutputs();
    const std::lock_guard lock(outputs.mutex);
    return std::exchange(outputs.observer, std::move(observer));
}

void Log::WriteFormatted(LogType type, std::string_view pattern, std::initializer_list<FormatArgument> arguments,
                         std::string_view stackTrace, size_t maxArgumentLength) {
    if (arguments.size() == 0) {
        Write(type, pattern, stackTrace);
    } else {
        Write(type, FormatArguments(pattern, arguments, maxArgumentLength), stackTrace);
    }
}

}  // namespace Base
