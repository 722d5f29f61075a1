/*
 * Keeps the ids it is given and the texts of the latest console errors in one file-local state.
 * EnableExceptionHandler hooks RecordError to the console's message event, so errors arrive when
 * Console::Deliver runs and not at the moment they are logged. Stop unhooks it and clears the ids,
 * the errors and the listeners.
 */
#include "engine/platform/crash_reporter.h"

#include "engine/platform/console.h"

namespace Vellum {
namespace {

constexpr size_t kMaxRecordedErrors = 100;

struct State {
    CrashContext context;
    std::deque<std::string> errors;
    Event<> errorHandled;
};

State state;

void RecordError(LogType type, const std::string& text, const std::string& /*stackTrace*/) {
    if (!IsError(type)) {
        return;
    }
    // The oldest error makes room before the new one is added, so there are never more than 100.
    if (state.errors.size() == kMaxRecordedErrors) {
        state.errors.pop_front();
    }
    state.errors.push_back(text);
    // Raised last, so a listener finds the new error at the back of GetErrors.
    state.errorHandled.Invoke();
}

}  // namespace

void CrashReporter::ConfigureDefaults(std::string channel, std::string version, std::string userId, int delaySeconds) {
    state.context.channel = std::move(channel);
    state.context.version = std::move(version);
    state.context.userId = std::move(userId);
    state.context.delaySeconds = delaySeconds;
}

void CrashReporter::Start(std::string applicationId) {
    state.context.applicationId = std::move(applicationId);
}

void CrashReporter::EnableExceptionHandler() {
    if (!Console::OnMessage().Contains(&RecordError)) {
        Console::OnMessage().Add(&RecordError);
    }
}

void CrashReporter::SetUserId(std::string userId) {
    state.context.userId = std::move(userId);
}

void CrashReporter::SetSceneId(int sceneId) {
    state.context.sceneId = sceneId;
}

const CrashContext& CrashReporter::GetContext() {
    return state.context;
}

const std::deque<std::string>& CrashReporter::GetErrors() {
    return state.errors;
}

Event<>& CrashReporter::OnErrorHandled() {
    return state.errorHandled;
}

void CrashReporter::Stop() {
    Console::OnMessage().Remove(&RecordError);
    state = {};
}

}  // namespace Vellum
