#include "base/log.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <utility>

namespace Base {
namespace {

/// Values from outside (a version text, a server's answer) are cut after this in a log line.
constexpr size_t kMaxLoggedArgument = 500;

/// Where the credentials of a URL such as "https://user:password@host/" begin and end, if the text holds one.
std::optional<std::pair<size_t, size_t>> FindCredentials(std::string_view text, size_t from) {
    const size_t scheme = text.find("://", from);
    if (scheme == std::string_view::npos) {
        return std::nullopt;
    }
    const size_t start = scheme + 3;
    const size_t authorityEnd = std::min(text.find_first_of("/?# \t\r\n\"'<>", start), text.size());
    const size_t at = text.rfind('@', authorityEnd - 1);
    if (at == std::string_view::npos || at < start || authorityEnd == start) {
        return FindCredentials(text, start);
    }
    return std::pair{start, at};
}

/// A URL's user and password are secrets, whoever logs the URL.
std::string WithoutCredentials(std::string_view text) {
    std::string out;
    size_t copied = 0;
    for (auto found = FindCredentials(text, 0); found; found = FindCredentials(text, found->second)) {
        out.append(text.substr(copied, found->first - copied)).append("***");
        copied = found->second;
    }
    return out.append(text.substr(copied));
}

struct Outputs {
    std::recursive_mutex mutex;  // A sink may log.
    Log::Sink sink;
    Log::Sink observer;
};

Outputs& GetOutputs() {
    // Never destroyed: the destructors of other statics may log.
    static Outputs& outputs = *new Outputs;
    return outputs;
}

}  // namespace

void Log::Write(LogType type, std::string_view unsafeText) {
    const std::string redacted =
        unsafeText.find("://") == std::string_view::npos ? std::string() : WithoutCredentials(unsafeText);
    const std::string_view text = redacted.empty() ? unsafeText : std::string_view(redacted);
    Outputs& outputs = GetOutputs();
    const std::lock_guard lock(outputs.mutex);
    if (outputs.observer) {
        outputs.observer(type, text);
    }
    if (outputs.sink) {
        outputs.sink(type, text);
    } else if (IsError(type) && !outputs.observer) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

void Log::SetSink(Sink sink) {
    Outputs& outputs = GetOutputs();
    const std::lock_guard lock(outputs.mutex);
    outputs.sink = std::move(sink);
}

Log::Sink Log::SetObserver(Sink observer) {
    Outputs& outputs = GetOutputs();
    const std::lock_guard lock(outputs.mutex);
    return std::exchange(outputs.observer, std::move(observer));
}

void Log::WriteFormatted(LogType type, std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    if (arguments.size() == 0) {
        Write(type, pattern);
    } else {
        Write(type, FormatArguments(pattern, arguments, kMaxLoggedArgument));
    }
}

}  // namespace Base
