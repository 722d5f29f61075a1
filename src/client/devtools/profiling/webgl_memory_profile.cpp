/*
 * Samples memory once per whole second while open, tracks the peaks, and uploads the samples as a
 * table together with the memory log. The log is sent at once, but the table is written a few rows
 * per Update, so Update has to go on being called after Stop for the report to finish. One table
 * is written at a time, because the text, the callback and the row position are single fields;
 * further requests wait in waitingReports. The end of an upload starts the next waiting one.
 */
#include "client/devtools/profiling/webgl_memory_profile.h"

#include <algorithm>

#include "base/format.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/memory/webgl_shared_buffers.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
constexpr double kKilobytesPerMegabyte = 1024.0;

// Divides as double and narrows only the result, so 3145728 bytes give 3.0.
float ToMegabytes(int64_t bytes) {
    return static_cast<float>(static_cast<double>(bytes) / kBytesPerMegabyte);
}

void RaisePeak(float& peak, float value) {
    peak = std::max(peak, value);
}

}  // namespace

void WebGLMemoryProfile::Stop(ReportCallback callback) {
    // The buffers hand their log over only while this is still open.
    WebGLSharedBuffers::TryCompleteLog();
    isOpen = false;
    Report(std::move(callback));
}

void WebGLMemoryProfile::AddEventName(std::string_view eventName) {
    if (isOpen) {
        eventDic.Add(eventName);
    }
}

void WebGLMemoryProfile::AddMemoryLog(std::string_view line) {
    if (isOpen) {
        memLogList.emplace_back(line);
    }
}

void WebGLMemoryProfile::Update() {
    // Stands outside the isOpen check because Stop closes the profile before its table has been
    // written.
    if (isStepReporting) {
        UpdateStepReport();
    }
    if (isOpen) {
        UpdateMem();
    }
}

void WebGLMemoryProfile::UpdateMem() {
    // Compares whole seconds, so many frames within one second add a single row. A second in which
    // no Update ran gets no row.
    const int second = GetWholeSecond();
    if (second == lastCalcMemTime) {
        return;
    }
    lastCalcMemTime = second;
    const MemItem item{.heap = ToMegabytes(WebGLMemory::heapMem),
                       .reserve = ToMegabytes(WebGLMemory::reserveMem),
                       .graphic = ToMegabytes(WebGLMemory::graphicMem),
                       .lua = static_cast<float>(WebGLProfiles::GetLuaMem() / kKilobytesPerMegabyte),
                       .time = second};
    memList.push_back(item);
    // Peaks are raised with each sample, so the summary does not have to walk memList.
    RaisePeak(generateData.heap, item.heap);
    RaisePeak(generateData.reserve, item.reserve);
    RaisePeak(generateData.graphic, item.graphic);
    RaisePeak(generateData.lua, item.lua);
}

void WebGLMemoryProfile::Report(ReportCallback callback) {
    // Sent for each request, even one whose table has to wait.
    ReportMemLog();
    if (isStepReporting) {
        waitingReports.push_back(std::move(callback));
    } else {
        BeginTableReport(std::move(callback));
    }
}

void WebGLMemoryProfile::BeginTableReport(ReportCallback callback) {
    reportCallback = std::move(callback);
    isStepReporting = true;
    reportStringBuilder = "Heap,Reserve,Graphic,Lua,Event\n";
}

void WebGLMemoryProfile::UpdateStepReport() {
    // The limit spreads the formatting of a long run over several frames. stepReportCount
    // remembers the place between calls.
    for (int row = 0; row < kStepRows && stepReportCount < memList.size(); ++row) {
        const MemItem& item = memList[stepReportCount++];
        reportStringBuilder +=
            Format("{0:0.0},{1:0.0},{2:0.0},{3:0.0},", item.heap, item.reserve, item.graphic, item.lua);
        // The events are looked up by the second stored with the sample, so they land in the row
        // of that second whenever it is written.
        eventDic.AppendTo(reportStringBuilder, item.time);
        reportStringBuilder += '\n';
    }
    // Also true at once when there are no samples, which gives a table of just the header. Samples
    // added while the table is being written are still included.
    if (stepReportCount == memList.size()) {
        CompleteTableReport();
    }
}

void WebGLMemoryProfile::CompleteTableReport() {
    // Cleared before the upload, so a request made while it runs starts its own table right away
    // instead of waiting.
    isStepReporting = false;
    // The upload may end after a restart has discarded this profile; then no waiting table is started.
    WebGLProfiles::UploadReport("{0}_mem_graph.csv", std::exchange(reportStringBuilder, {}), "application/txt",
                                [profile = Handle<WebGLMemoryProfile>(this), callback = std::move(reportCallback)](
                                    bool success, const std::string& info) {
                                    if (callback) {
                                        callback(success, info);
                                    }
                                    // Checked after the callback, which may itself have asked for
                                    // a report. If a table is being written by now, the waiting
                                    // one stays queued until that table's upload ends.
                                    if (profile && !profile->isStepReporting && !profile->waitingReports.empty()) {
                                        ReportCallback next = std::move(profile->waitingReports.front());
                                        profile->waitingReports.pop_front();
                                        profile->BeginTableReport(std::move(next));
                                    }
                                });
}

// Joins the whole log, one entry per line, and leaves the list as it is. The null callback means
// that a failed upload is not reported to the caller.
void WebGLMemoryProfile::ReportMemLog() const {
    std::string text;
    for (const std::string& line : memLogList) {
        text += line;
        text += '\n';
    }
    WebGLProfiles::UploadReport("{0}_memlog.txt", text, "application/txt", nullptr);
}

// The peaks are added to the summary when the upload ends, several frames later at times, so the
// referenced string has to live until then. The callback must be set; it runs even if the profile
// is gone, in which case the summary stays unchanged.
void WebGLMemoryProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    Report([profile = Handle<WebGLMemoryProfile>(this), &summary, callback = std::move(callback)](
               bool success, const std::string& info) {
        if (profile) {
            profile->AnalyzeReport(summary);
        }
        callback(success, info);
    });
}

void WebGLMemoryProfile::AnalyzeReport(std::string& summary) const {
    summary += "\n【GLRenderInfo】\n";
    summary += Format("内存峰值：Reserve:{0:0.0}, Heap:{1:0.0}, Graphic:{2:0.0}, Lua:{3:0.0}\n", generateData.reserve,
                      generateData.heap, generateData.graphic, generateData.lua);
}

}  // namespace Lightfoot
