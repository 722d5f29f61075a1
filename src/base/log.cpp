#include "base/log.h"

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

/// Empty when the text holds no address, so that the common line is not copied.
std::string Redact(std::string_view unsafeText) {
    return unsafeText.find("://") == std::string_view::npos ? std::string() : WithoutCredentials(unsafeText);
}

}  // namespace

void Log::Write(LogType type, std::string_view unsafeText, std::string_view unsafeStackTrace) {
    const std::string redacted = Redact(unsafeText);
    const std::string_view text = redacted.empty() ? unsafeText : std::string_view(redacted);
    const std::string redactedTrace = Redact(unsafeStackTrace);
    const std::string_view stackTrace = redactedTrace.empty() ? unsafeStackTrace : std::string_view(redactedTrace);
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
