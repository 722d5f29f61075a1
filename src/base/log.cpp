#include "base/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Base {
namespace {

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

void Log::Write(LogType type, std::string_view text) {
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
        Write(type, FormatArguments(pattern, arguments));
    }
}

}  // namespace Base
