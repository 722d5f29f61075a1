/*
 * Passes log lines to the console and limits errors in three ways. Repeats are counted per key, in
 * separate tables for native errors, script errors and script exceptions, and stop being printed
 * past a threshold. Detailed exceptions also have a budget for the whole run. Once the game scene
 * is entered, errors that come back through OnVellumErrorMessageReceived are queued for Update to
 * report at a steady pace, and too many of them switch the console off. All of this lives in one
 * state, which OnGameStop resets.
 */
#include "client/shell/logs/webgl_logs.h"

#include <algorithm>
#include <array>
#include <deque>

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/shell/timing/srp_time.h"
#include "engine/platform/application.h"
#include "engine/platform/console.h"

namespace Lightfoot {
namespace {

constexpr int64_t kErrorMorePrintCount = 10;
constexpr int64_t kRepeatNoticeCount = 30;

constexpr size_t kMaxTotalLuaErrorLogCount = 200;
constexpr int64_t kLuaConsoleErrorMaxCount = 3;
// Must stay in ascending order, because it is searched with binary_search.
constexpr std::array<int64_t, 4> kLuaRepeatNoticeCounts{32, 64, 128, 256};
constexpr int64_t kMaxTotalLuaExceptionCount = 200;
constexpr int64_t kLuaThrowDetailExceptionMaxCount = 1;

constexpr int64_t kMaxErrorFramesInARow = 50;
constexpr int64_t kMaxErrorMessageCount = 300;
constexpr float kReportIntervalSeconds = 0.5f;

using Counts = StringMap<int64_t>;

struct State {
    bool isUseLogLimit = true;
    bool isEnterGameScene = false;

    Counts logCounts;
    Counts luaErrorCounts;
    Counts throwLuaExceptionCounts;
    int64_t totalLuaExceptionCount = 0;

    int64_t errorMessageCount = 0;
    int64_t errorFramesInARow = 0;
    int64_t lastErrorFrame = 0;

    std::deque<std::string> waitReportErrorLogQueue;
    WebGLLogs::ReportAction reportAction;
    float nextReportErrorLogTime = 0.0f;
};

State state;

// Written out by hand because State holds a std::function, which has no equality with another one,
// so a defaulted comparison is not available. A new field of State has to be added here as well.
bool IsStateInitial() {
    return state.isUseLogLimit && !state.isEnterGameScene && state.logCounts.empty() && state.luaErrorCounts.empty() &&
           state.throwLuaExceptionCounts.empty() && state.totalLuaExceptionCount == 0 && state.errorMessageCount == 0 &&
           state.errorFramesInARow == 0 && state.lastErrorFrame == 0 && state.waitReportErrorLogQueue.empty() &&
           !state.reportAction && state.nextReportErrorLogTime == 0.0f;
}

const ServiceStates::Entry stateEntry("WebGLLogs", state, IsStateInitial);

/// Returns the new count.
int64_t Raise(Counts& counts, std::string_view key) {
    auto entry = counts.find(key);
    if (entry == counts.end()) {
        // A new key starts at 0 and is raised below, so the first occurrence returns 1.
        entry = counts.emplace(key, 0).first;
    }
    return ++entry->second;
}

void PrintLuaError(std::string_view log, int64_t count, bool isExceptionLog, std::string_view stackTrace) {
    // Occurrences 1 to 3 are printed with their stack trace. After that there is one notice each
    // at 32, 64, 128 and 256, and silence in between and beyond.
    if (count <= kLuaConsoleErrorMaxCount) {
        Log::Traced(LogType::Error, stackTrace, isExceptionLog ? "{0} [Lua报错] {1}" : "{0} {1}",
                    SRPTime::GetLogerTimeStr(), log);
    } else if (std::ranges::binary_search(kLuaRepeatNoticeCounts, count)) {
        Log::Error(
            Log::TracebackLine("{0} [Lua报错] 严重!!!! 数量达到{1}条 : {2}", SRPTime::GetLogerTimeStr(), count, log));
    }
}

void SilenceConsole(std::string_view notice, int64_t count) {
    // The notice has to go out before the console is switched off, or it would not be seen.
    Log::Error(notice, count);
    Console::SetEnabled(false);
}

void CountErrorFrame() {
    const int64_t frame = SRPTime::GetFrameCount();
    // Stores the current frame and yields the previous one in a single step.
    const int64_t framesSinceLast = frame - std::exchange(state.lastErrorFrame, frame);
    // Several errors in one frame count once, since the measure is frames in a row and not
    // messages.
    if (framesSinceLast == 0) {
        return;
    }
    // A gap starts a new run. Errors in frames 100, 101 and 102 give 3; the next one in frame 105
    // gives 1 again.
    state.errorFramesInARow = framesSinceLast > 1 ? 1 : state.errorFramesInARow + 1;
    if (state.errorFramesInARow >= kMaxErrorFramesInARow) {
        SilenceConsole(
            "[WebGLLogs] 正在每帧狂刷日志或报错，达到{0}条，为了防止崩溃和卡顿，将停止日志输出,  BigBug！！！！",
            state.errorFramesInARow);
    }
}

}  // namespace

void WebGLLogs::Initialize() {
    Console::SetEnabled(true);
    if (Application::IsDevelopmentBuild()) {
        state.isUseLogLimit = false;
    } else {
        Console::SetFilter(LogType::Error);
    }
}

void WebGLLogs::Update() {
    // Texts stay queued while there is no action or the interval has not passed.
    if (state.waitReportErrorLogQueue.empty() || !state.reportAction ||
        SRPTime::GetFrameTime() < state.nextReportErrorLogTime) {
        return;
    }
    // Counted from now and not from the previous due time, so a long frame is not followed by a
    // burst. A report at 10.0 seconds allows the next at 10.5.
    state.nextReportErrorLogTime = SRPTime::GetFrameTime() + kReportIntervalSeconds;
    // The text leaves the queue before the action runs, since the action may cause an error that
    // changes the queue.
    const std::string text = std::move(state.waitReportErrorLogQueue.front());
    state.waitReportErrorLogQueue.pop_front();

    // A copy, because the action may cause an error that replaces it.
    const ReportAction report = state.reportAction;
    report(text);
}

void WebGLLogs::OnGameStop() {
    state = {};
}

void WebGLLogs::OnEnterGameScene() {
    state.isEnterGameScene = true;
}

void WebGLLogs::SetIsUseLogLimit(bool isUse) {
    state.isUseLogLimit = isUse;
}

void WebGLLogs::Log(std::string_view log) {
    Log::Info(log);
}

void WebGLLogs::LogWarning(std::string_view log) {
    Log::Warning(log);
}

void WebGLLogs::LogError(WebGLLogType type, std::string_view log, std::string_view tag) {
    // This type skips the counting and is printed each time.
    if (type == WebGLLogType::Error) {
        Log::Error(log);
        return;
    }
    const int64_t count = Raise(state.logCounts, tag.empty() ? log : tag);
    // Error_One prints occurrence 1 and Error_More prints 1 to 10. Both then stay silent until a
    // single notice at 30, and print nothing after it.
    if (count <= (type == WebGLLogType::Error_More ? kErrorMorePrintCount : 1)) {
        Log::Error(log);
    } else if (count == kRepeatNoticeCount) {
        Log::Error("[WebGLLogs] {0}, 该条日志数达到{1}条，需要处理！！！", log, count);
    }
}

void WebGLLogs::LogLuaError(std::string_view log, std::string_view tag, bool isExceptionLog,
                            std::string_view stackTrace) {
    if (!state.isUseLogLimit) {
        Log::Traced(LogType::Error, stackTrace, "{0} {1}", SRPTime::GetLogerTimeStr(), log);
        return;
    }
    // The limit is on distinct tags. Once 200 are known, repeats of known tags are dropped too.
    if (state.luaErrorCounts.size() >= kMaxTotalLuaErrorLogCount) {
        return;
    }
    PrintLuaError(log, Raise(state.luaErrorCounts, tag), isExceptionLog, stackTrace);
    // Reached once per run: the call that adds the 200th tag prints its error and this notice, and
    // later calls leave at the check above.
    if (state.luaErrorCounts.size() == kMaxTotalLuaErrorLogCount) {
        Log::Error("[注意] LuaError日志超过{0}条，后续将不再输出到控制台，如需调试，可更改isUseLuaLogLimit=False",
                   kMaxTotalLuaErrorLogCount);
    }
}

void WebGLLogs::ThrowLuaException(const std::exception_ptr& exception, std::string_view tag) {
    if (state.isUseLogLimit) {
        // Counted before the throw, so the next IsCanThrowDetailLuaException for this tag returns
        // false and the detail appears once.
        Raise(state.throwLuaExceptionCounts, tag);
    }
    std::rethrow_exception(exception);
}

bool WebGLLogs::IsCanThrowDetailLuaException(std::string_view tag) {
    const auto entry = state.throwLuaExceptionCounts.find(tag);
    return !state.isUseLogLimit || entry == state.throwLuaExceptionCounts.end() ||
           entry->second < kLuaThrowDetailExceptionMaxCount;
}

bool WebGLLogs::IsCanThrowDetailLuaException() {
    // Allows counts 0 to 199, so 200 detailed exceptions in a run.
    return !state.isUseLogLimit || state.totalLuaExceptionCount < kMaxTotalLuaExceptionCount;
}

void WebGLLogs::IncThrowDetailLuaExceptionCount() {
    ++state.totalLuaExceptionCount;
}

void WebGLLogs::OnVellumErrorMessageReceived(const std::string& reportLog, ReportAction action) {
    // Without limits, or before the game scene, the report goes out at once and adds nothing to
    // the flood counters.
    if (!state.isUseLogLimit || !state.isEnterGameScene) {
        if (action) {
            action(reportLog);
        }
        return;
    }
    if (!reportLog.empty() && std::ssize(state.waitReportErrorLogQueue) <= kMaxErrorMessageCount) {
        state.waitReportErrorLogQueue.push_back(reportLog);
        // Replaces the action of earlier texts, so Update hands whatever is queued to the latest
        // one.
        state.reportAction = std::move(action);
    }
    // Counts a message even when its text is empty and was not queued. The total catches a slow
    // flood, while the frame count below catches a fast one.
    if (++state.errorMessageCount >= kMaxErrorMessageCount) {
        SilenceConsole("[WebGLLogs] 此次登陆报错日志超过{0}条，为了防止崩溃和卡顿，将停止日志输出,  BigBug！！！！",
                       state.errorMessageCount);
    } else {
        CountErrorFrame();
    }
}

}  // namespace Lightfoot
