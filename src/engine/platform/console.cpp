#include "engine/platform/console.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>

namespace Vellum {
namespace {

struct Message {
    LogType type;
    std::string text;
};

/// Keeps a flood from eating the memory while no frame ends. Lines beyond it are still printed.
constexpr size_t kMaxWaitingMessages = 10000;

std::atomic<bool> isEnabled = true;
std::atomic<bool> isVerbose = false;
std::atomic<LogType> filter = LogType::Log;
Event<LogType, const std::string&> messageEvent;
thread_local bool isDelivering = false;

std::mutex waitingMutex;
std::deque<Message> waiting;

class DeliveryScope {
public:
    DeliveryScope() { isDelivering = true; }
    ~DeliveryScope() { isDelivering = false; }
};

bool Passes(LogType type) {
    return isEnabled && (type == LogType::Exception || type <= filter.load());
}

void Receive(LogType type, std::string_view text) {
    if (!Passes(type)) {
        return;
    }
    if (isVerbose || IsError(type)) {
        std::fputs(Format("[{0}] {1}\n", type, text).c_str(), stderr);
    }
    const std::lock_guard lock(waitingMutex);
    if (!isDelivering && waiting.size() < kMaxWaitingMessages) {
        waiting.push_back({type, std::string(text)});
    }
}

size_t CountWaiting() {
    const std::lock_guard lock(waitingMutex);
    return waiting.size();
}

std::optional<Message> TakeOldest() {
    const std::lock_guard lock(waitingMutex);
    if (waiting.empty()) {
        return std::nullopt;
    }
    Message message = std::move(waiting.front());
    waiting.pop_front();
    return message;
}

}  // namespace

void Console::Start(bool verbose) {
    isVerbose = verbose;
    Log::SetSink(Receive);
}

void Console::Stop() {
    Log::SetSink(nullptr);
    isEnabled = true;
    isVerbose = false;
    filter = LogType::Log;
    messageEvent.Clear();
    const std::lock_guard lock(waitingMutex);
    waiting.clear();
}

bool Console::IsVerbose() {
    return isVerbose;
}

bool Console::IsEnabled() {
    return isEnabled;
}

void Console::SetEnabled(bool enabled) {
    isEnabled = enabled;
}

LogType Console::GetFilter() {
    return filter;
}

void Console::SetFilter(LogType mildest) {
    filter = mildest;
}

Event<LogType, const std::string&>& Console::OnMessage() {
    return messageEvent;
}

void Console::Deliver() {
    const DeliveryScope scope;
    // Counted first, so that a busy worker cannot keep the frame from ending.
    for (size_t left = CountWaiting(); left > 0; --left) {
        if (const std::optional<Message> message = TakeOldest()) {
            messageEvent.Invoke(message->type, message->text);
        }
    }
}

}  // namespace Vellum
