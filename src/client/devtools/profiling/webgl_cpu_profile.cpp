/*
 * Records named, nested spans as rows of three parallel lists and later turns them into trace
 * JSON, a bounded amount per frame. Begin appends a row and pushes its index on the stack of open
 * spans; End pops it to fill in the duration. Stop only arms the writer, so Update has to be
 * called on until CompleteReport hands the text to the upload. The rows are cleared only when that
 * upload succeeds while the profile still exists.
 */
#include "client/devtools/profiling/webgl_cpu_profile.h"

#include "base/format.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;

// Multiplies before dividing to keep fractions of a second: at a frequency of 10,000,000, 25,000
// ticks give 2,500, while dividing first would give 0.
int64_t ToMicroseconds(int64_t ticks) {
    return ticks * kMicrosecondsPerSecond / Stopwatch::kFrequency;
}

constexpr std::string_view kReportHead = "{\n\"traceEvents\": [\n";
constexpr std::string_view kEventSeparator = ",\n";

}  // namespace

void WebGLCpuProfile::Start() {
    isOpen = true;
    startWatch = Stopwatch::StartNew();
}

void WebGLCpuProfile::Stop(ReportCallback callback) {
    isOpen = false;
    Report(std::move(callback));
    callStacks.clear();
    startWatch.reset();
}

int64_t WebGLCpuProfile::GetTicks() const {
    return startWatch ? startWatch->GetElapsedTicks() : 0;
}

void WebGLCpuProfile::Begin(std::string_view name) {
    if (!isOpen) {
        return;
    }
    auto found = nameIndexDic.find(name);
    if (found == nameIndexDic.end()) {
        // The index is the pool's size before the name is added, so it is the position the next
        // line fills. Neither container is cleared, so indices stay valid across reports.
        found = nameIndexDic.emplace(std::string(name), static_cast<int>(namePool.size())).first;
        namePool.emplace_back(name);
    }
    // Has to come before the row is appended, while the size is still the new row's index.
    callStacks.push_back(static_cast<int>(recordNameIndexList.size()));
    recordNameIndexList.push_back(found->second);
    recordCallTimeStampList.push_back(GetTicks());
    // Stays 0 for a span that is never ended, which the writer then leaves out as too short.
    recordCostTimeList.push_back(0);
}

void WebGLCpuProfile::End() {
    if (!isOpen || callStacks.empty()) {
        return;
    }
    const int record = callStacks.back();
    callStacks.pop_back();
    recordCostTimeList[record] = GetTicks() - recordCallTimeStampList[record];
}

void WebGLCpuProfile::Report(ReportCallback callback) {
    reportStringBuilder = kReportHead;
    hasEventLine = false;
    reportCallback = std::move(callback);
    isStepReporting = true;
}

void WebGLCpuProfile::Update() {
    if (isStepReporting) {
        UpdateStepReport();
    }
}

void WebGLCpuProfile::UpdateStepReport() {
    int budget = kStepBudget;
    // The budget is checked before a row, not after: 90 written rows leave 10 of the 1000 and a
    // 91st is still written, so a frame writes at most 91 events.
    while (budget > 0 && stepReportCount < recordNameIndexList.size()) {
        const size_t record = stepReportCount++;
        const int64_t duration = ToMicroseconds(recordCostTimeList[record]);
        if (duration <= kShortestSpan) {
            budget -= 1;
            continue;
        }
        reportStringBuilder +=
            Format(R"({{"name": "{0}", "ph": "X", "dur": {1}, "ts": {2}, "pid": 1}})",
                   namePool[recordNameIndexList[record]], duration, ToMicroseconds(recordCallTimeStampList[record]));
        reportStringBuilder += kEventSeparator;
        hasEventLine = true;
        budget -= kWrittenRecordCost;
    }
    if (stepReportCount == recordNameIndexList.size()) {
        CompleteReport();
    }
}

void WebGLCpuProfile::CompleteReport() {
    isStepReporting = false;
    if (hasEventLine) {
        // Drops the separator after the last event, as JSON allows no trailing comma. Without the
        // check an empty trace would lose the end of its head instead.
        reportStringBuilder.resize(reportStringBuilder.size() - kEventSeparator.size());
    }
    reportStringBuilder += "]}";
    // The upload may end after a restart has discarded this profile.
    WebGLProfiles::UploadReport("{0}_cpuprofile.json", std::exchange(reportStringBuilder, {}), "application/json",
                                [profile = Handle<WebGLCpuProfile>(this), callback = std::move(reportCallback)](
                                    bool success, const std::string& info) {
                                    if (profile && success) {
                                        profile->recordNameIndexList.clear();
                                        profile->recordCallTimeStampList.clear();
                                        profile->recordCostTimeList.clear();
                                        profile->stepReportCount = 0;
                                    }
                                    if (callback) {
                                        callback(success, info);
                                    }
                                });
}

}  // namespace Lightfoot
