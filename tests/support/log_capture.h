#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"

namespace Base {

/// Records what is logged while it lives, on any thread. Captures may nest; each sees every line.
class LogCapture {
public:
    struct Line {
        LogType type;
        std::string text;
    };

    LogCapture();
    ~LogCapture();

    std::vector<Line> GetLines() const;

    /// The texts of errors, failed assertions and exceptions.
    std::vector<std::string> GetErrors() const;

    /// The same, and forgets everything seen so far.
    std::vector<std::string> TakeErrors();

    /// How many lines of any type hold this text.
    int Count(std::string_view text) const;

    void Clear();

private:
    void Record(LogType type, std::string_view text);

    mutable std::mutex mutex;
    std::vector<Line> lines;
    Log::Observer outer;
};

}  // namespace Base
