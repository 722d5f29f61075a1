#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/ordered_map.h"
#include "client/devtools/profiling/shared_summary.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// Records the errors, warnings and exceptions of the log, and the errors of a host page's console, with their stack
/// traces. A report uploads what was recorded since the last successful merge as "{0}_errorlog.txt", then merges it
/// into the summary that all devices of the platform share, one row a message with the number of its reports. Main
/// thread only.
class WebGLErrorLogProfile final : public WebGLBaseProfile {
public:
    /// A profile records this many messages at most, reported or not.
    static constexpr int kMaxRecordCount = 10000;

    struct LogReportData {
        std::string timeStr;
        /// The key of a record.
        std::string logMsg;
        std::string stackTrace;
        int reportTimes = 0;
    };

    struct GenerateData {
        /// The script errors of the last text report.
        int summaryCount = 0;
    };

    static constexpr std::string_view kSummaryPrefix = "alldevice_errorlog_summary_";
    static constexpr std::string_view kIgnorePrefix = "alldevice_errorlog_ignore_";

    ~WebGLErrorLogProfile() override;

    /// Listens to the log, once however often it is started.
    void Start() override;
    /// Stops listening and reports. Host console errors are still recorded.
    void Stop(ReportCallback callback) override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;
    void ConsoleErrorLog(std::string_view message) override;

    /// The log's listener.
    void OnLogCallback(LogType type, const std::string& condition, const std::string& stackTrace);

    /// The verification runs leave stack traces out while they run.
    void SetUseStackTrace(bool isUse) { isUseStackTrace = isUse; }

    /// Uploads the records present now, then merges them. They are dropped once the merge has been stored; until
    /// then every report carries them again. A report asked for while one runs follows it.
    void ReportLog(ReportCallback callback);

    const std::vector<LogReportData>& GetNewRecords() const { return newRecordList; }
    const GenerateData& GetGenerateData() const { return generateData; }
    int GetCount() const { return count; }

    // The shared summary's text, for the merge and for tests that stand in for other devices.
    static std::string WriteSummary(const std::vector<LogReportData>& records);
    static std::vector<LogReportData> ReadSummary(std::string_view text);

    /// Counts each new message on every stored record of it, or adds a copy of it with its line breaks marked as the
    /// stored ones are; then leaves out what is ignored, and what is marked to be ignored from now on.
    static void MergeRecords(std::vector<LogReportData>& history, std::span<const LogReportData> newRecords,
                             OrderedSet<std::string>& ignoreSet);

private:
    void Record(std::string_view condition, std::string_view stackTrace);
    void ReportRecords(ReportCallback done);
    void MergeAllSummaryRecord(size_t reportedCount, ReportCallback done);
    void AnalyzeReport(std::string& summary) const;

    int count = 0;
    bool isUseStackTrace = true;
    GenerateData generateData;
    std::vector<LogReportData> newRecordList;
    std::vector<LogReportData> historyRecordList;
    OrderedSet<std::string> ignoreSet;
    bool isSubscribed = false;
    SerialMerges reports;
};

}  // namespace Lightfoot
