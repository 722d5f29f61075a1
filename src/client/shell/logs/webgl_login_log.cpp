/*
 * Collects the login's steps, downloads and socket messages as lines of text, with running totals
 * beside them, and joins both into a report. Open starts the recording and TryCompleteLoginLog
 * ends it for good; OnGameStop clears everything, after which Open works again. Lines pass through
 * Record, whose result tells the callers whether to update their totals, so the totals cover just
 * what was recorded.
 */
#include "client/shell/logs/webgl_login_log.h"

#include "base/format.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "base/url_credentials.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr int kKilobyte = 1024;
// Wide, so that it divides the 64-bit byte total without mixing types.
constexpr int64_t kMegabyte = kKilobyte * kKilobyte;

struct State {
    bool isOpenLog = false;
    bool isAllStepComplete = false;
    std::string lines;
    StringMap<float> firstRequestTimes;

    int downloadLineCount = 0;
    int64_t downloadedBytes = 0;
    float downloadSeconds = 0.0f;
    int wwwLineCount = 0;

    bool operator==(const State&) const = default;
};

State state;
// Must follow state, since objects at this level are initialised in the order in which they are
// declared.
const ServiceStates::Entry stateEntry("WebGLLoginLog", state);

/// Adds a line whose "{0}" is the time. Returns false, and adds nothing, unless the log is recording.
template <class... Args>
bool Record(std::string_view pattern, const Args&... args) {
    if (!WebGLLoginLog::IsRecording()) {
        return false;
    }
    // The log is uploaded with a report: the URLs in it may carry a login, and a value from outside may be of any size.
    state.lines += WithoutCredentials(Log::Line(pattern, Time::GetRealtimeSinceStartup(), args...));
    state.lines += '\n';
    return true;
}

}  // namespace

void WebGLLoginLog::Open() {
    state.isOpenLog = true;
}

void WebGLLoginLog::TryCompleteLoginLog() {
    if (IsRecording()) {
        // Completion needs an open log, so a call before Open changes nothing.
        state.isOpenLog = false;
        state.isAllStepComplete = true;
    }
}

void WebGLLoginLog::OnGameStop() {
    state = {};
}

bool WebGLLoginLog::IsRecording() {
    return state.isOpenLog && !state.isAllStepComplete;
}

bool WebGLLoginLog::IsAllStepComplete() {
    return state.isAllStepComplete;
}

void WebGLLoginLog::LogStep(std::string_view stepName) {
    Record("【Step {0}】{1}", stepName);
}

void WebGLLoginLog::LogReqDownload(std::string_view url, int size) {
    if (Record("【ReqDownload {0}】{1}, size={2}kb", url, size / kKilobyte)) {
        ++state.downloadLineCount;
        // emplace keeps an existing entry, so a URL requested again is still timed from its first
        // request.
        state.firstRequestTimes.emplace(url, Time::GetRealtimeSinceStartup());
    }
}

void WebGLLoginLog::LogDownloadComplete(std::string_view url, int size) {
    const auto request = state.firstRequestTimes.find(url);
    const float cost =
        request == state.firstRequestTimes.end() ? 0.0f : Time::GetRealtimeSinceStartup() - request->second;
    if (Record("【DownloadEnd {0}】{1}, size={2}kb, time={3}", url, size / kKilobyte, cost)) {
        ++state.downloadLineCount;
        // Adds the exact bytes, because the line's figure is cut to whole kilobytes: 1535 bytes
        // print as 1kb, and summing such figures would lose the rest.
        state.downloadedBytes += size;
        // Downloads that overlap each add their full time, so the total can exceed the time that
        // passed.
        state.downloadSeconds += cost;
    }
}

void WebGLLoginLog::LogWWW(std::string_view url, int size) {
    if (Record("【WWW {0}】{1}, size={2}kb", url, size / kKilobyte)) {
        ++state.wwwLineCount;
    }
}

void WebGLLoginLog::LogSocketMsg(std::string_view message) {
    Record("【Socket {0}】{1}", message);
}

std::string WebGLLoginLog::BuildReportText() {
    // Nothing measures processor time, but the report's readers expect its line.
    return Format("下载总数:{0}, 总大小:{1}M, 总时间:{2}\nWWW总数:{3}\nCPU耗时:0\n{4}", state.downloadLineCount,
                  state.downloadedBytes / kMegabyte, state.downloadSeconds, state.wwwLineCount, state.lines);
}

}  // namespace Lightfoot
