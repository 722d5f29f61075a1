/*
 * Takes each line of the Log on the thread that wrote it, drops what the switch or the filter
 * rejects, prints some lines at once and queues them for the listeners. Deliver empties the queue
 * later on the main thread. Receive may run on several threads, so the settings it reads are
 * atomic and a mutex guards the queue.
 */
#include "engine/platform/console.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Vellum {
namespace {

struct Message {
    LogType type;
    std::string text;
    std::string stackTrace;
};

/// Keeps a flood from eating the memory while no frame ends. Lines beyond it are still printed.
constexpr size_t kMaxWaitingMessages = 10000;

std::atomic<bool> isEnabled = true;
std::atomic<bool> isVerbose = false;
std::atomic<LogType> filter = LogType::Log;
Console::MessageEvent messageEvent;
// One flag per thread, so lines that other threads write during a delivery are still queued.
thread_local bool isDelivering = false;

std::mutex waitingMutex;
std::vector<Message> waiting;

bool Passes(LogType type) {
    // Exceptions are tested apart, so no filter holds them back; only the switch does.
    return isEnabled && (type == LogType::Exception || type <= filter.load());
}

void Receive(LogType type, std::string_view text, std::string_view stackTrace) {
    if (!Passes(type)) {
        return;
    }
    if (isVerbose || IsError(type)) {
        std::fputs(Format("[{0}] {1}\n", type, text).c_str(), stderr);
    }
    const std::lock_guard lock(waitingMutex);
    if (!isDelivering && waiting.size() < kMaxWaitingMessages) {
        waiting.push_back({type, std::string(text), std::string(stackTrace)});
    }
}

std::vector<Message> TakeWaiting() {
    const std::lock_guard lock(waitingMutex);
    // The lock is released before any listener runs. A listener that logs enters Receive, which
    // takes the same mutex.
    return std::exchange(waiting, {});
}

void Tell(const Console::MessageEvent::Listener& listener, const Message& message) {
    // Caught for each listener, so the others still get the message.
    try {
        listener(message.type, message.text, message.stackTrace);
    } catch (const std::exception& error) {
        // Logged by the frame's guard instead, this would be delivered and throw again in every frame.
        Log::Write(LogType::Exception, error.what());
    }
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
    TakeWaiting();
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

Console::MessageEvent& Console::OnMessage() {
    return messageEvent;
}

void Console::Deliver() {
    isDelivering = true;
    for (const Message& message : TakeWaiting()) {
        messageEvent.ForEach([&message](const auto& listener) { Tell(listener, message); });
    }
    isDelivering = false;
}

}  // namespace Vellum
