#include "base/activity.h"

#include <mutex>

namespace Base {
namespace {

// A lock rather than an atomic pointer, because the watchdog may read the name while the scope that set it ends.
std::mutex currentMutex;
std::string current;

}  // namespace

Activity::Scope::Scope(std::string_view what) {
    const std::lock_guard lock(currentMutex);
    outer = std::exchange(current, std::string(what));
}

Activity::Scope::~Scope() {
    const std::lock_guard lock(currentMutex);
    current = std::move(outer);
}

std::string Activity::GetCurrent() {
    const std::lock_guard lock(currentMutex);
    return current;
}

}  // namespace Base
