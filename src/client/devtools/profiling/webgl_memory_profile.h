#pragma once

#include <deque>
#include <string>
#include <vector>

#include "client/devtools/profiling/event_names.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// Samples the client's memory once a second of frame time, and keeps the memory log lines that the shared buffers
/// hand it. Reports the table "{0}_mem_graph.csv", written over frames, and the log "{0}_memlog.txt". Main thread only.
class WebGLMemoryProfile final : public WebGLBaseProfile {
public:
    /// Rows written in one frame.
    static constexpr int kStepRows = 1001;

    /// Megabytes; the script heap's from the collector's count.
    struct MemItem {
        float heap = 0;
        float reserve = 0;
        float graphic = 0;
        float lua = 0;
        int time = 0;
    };

    /// The peaks, for the summary.
    struct GenerateData {
        float heap = 0;
        float reserve = 0;
        float graphic = 0;
        float lua = 0;
    };

    void Start() override { isOpen = true; }
    void Stop(ReportCallback callback) override;
    void Update() override;
    void AddEventName(std::string_view eventName) override;
    void AddMemoryLog(std::string_view line) override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;

    /// Sends the log at once, and writes the table over the next frames. A table asked for while one is being written
    /// follows it, so that each caller is called back with its own upload.
    void Report(ReportCallback callback);

    const std::vector<MemItem>& GetSamples() const { return memList; }
    const GenerateData& GetGenerateData() const { return generateData; }
    bool IsStepReporting() const { return isStepReporting; }

private:
    void UpdateMem();
    void BeginTableReport(ReportCallback callback);
    void UpdateStepReport();
    void CompleteTableReport();
    void ReportMemLog() const;
    void AnalyzeReport(std::string& summary) const;

    std::vector<MemItem> memList;
    EventNames eventDic;
    int lastCalcMemTime = 0;
    std::vector<std::string> memLogList;
    bool isStepReporting = false;
    size_t stepReportCount = 0;
    std::string reportStringBuilder;
    ReportCallback reportCallback;
    std::deque<ReportCallback> waitingReports;
    GenerateData generateData;
};

}  // namespace Lightfoot
