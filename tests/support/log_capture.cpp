/*
 * Keeps a list of log lines by taking the place of the log's observer and passing each line on to
 * the one it replaced. The mutex guards the list, as lines may arrive on other threads while a
 * test reads it.
 */
#include "tests/support/log_capture.h"

#include <algorithm>

namespace Base {

LogCapture::LogCapture() {
    outer = Log::SetObserver([this](LogType type, std::string_view text) { Record(type, text); });
}

LogCapture::~LogCapture() {
    // Puts back the observer found at construction, so nested captures must end in reverse order.
    Log::SetObserver(outer);
}

std::vector<LogCapture::Line> LogCapture::GetLines() const {
    const std::lock_guard lock(mutex);
    return lines;
}

std::vector<std::string> LogCapture::GetErrors() const {
    std::vector<std::string> errors;
    for (const Line& line : GetLines()) {
        if (IsError(line.type)) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

std::vector<std::string> LogCapture::TakeErrors() {
    std::vector<std::string> errors = GetErrors();
    Clear();
    return errors;
}

int LogCapture::Count(std::string_view text) const {
    const auto holdsText = [text](const Line& line) { return line.text.find(text) != std::string::npos; };
    return static_cast<int>(std::ranges::count_if(GetLines(), holdsText));
}

void LogCapture::Clear() {
    const std::lock_guard lock(mutex);
    lines.clear();
}

void LogCapture::Record(LogType type, std::string_view text) {
    // The outer observer runs before the lock is taken, so it could read this capture without a
    // deadlock.
    if (outer) {
        outer(type, text);
    }
    const std::lock_guard lock(mutex);
    lines.push_back({type, std::string(text)});
}

}  // namespace Base
