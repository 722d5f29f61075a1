#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/shell/profiling/webgl_base_profile.h"
#include "engine/scene/time.h"

namespace Lightfoot {

/// Records nested spans around the client's main steps of a frame and reports them as a trace of complete events,
/// "{0}_cpuprofile.json", in microseconds since Start. A long trace is written over frames. Main thread only.
class WebGLCpuProfile final : public WebGLBaseProfile {
public:
    /// What one frame may spend on writing: a short span that is left out costs 1, a written one this much.
    static constexpr int kStepBudget = 1000;
    static constexpr int kWrittenRecordCost = 11;

    /// Spans of this many microseconds or fewer are left out.
    static constexpr int64_t kShortestSpan = 1000;

    void Start() override;
    void Stop(ReportCallback callback) override;
    void Update() override;
    void BeginSample(std::string_view name) override { Begin(name); }
    void EndSample() override { End(); }

    void Begin(std::string_view name);
    /// Ends the innermost open span; nothing without one.
    void End();

    /// Starts writing; Update goes on with it on the following frames.
    void Report(ReportCallback callback);

    bool IsStepReporting() const { return isStepReporting; }
    size_t GetRecordCount() const { return recordNameIndexList.size(); }

private:
    /// Finds a name without making a string of it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    void UpdateStepReport();
    void CompleteReport();
    int64_t GetTicks() const;

    std::vector<int> callStacks;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> nameIndexDic;
    std::vector<std::string> namePool;
    std::vector<int> recordNameIndexList;
    std::vector<int64_t> recordCallTimeStampList;
    std::vector<int64_t> recordCostTimeList;
    std::optional<Stopwatch> startWatch;

    bool isStepReporting = false;
    size_t stepReportCount = 0;
    bool hasEventLine = false;
    std::string reportStringBuilder;
    ReportCallback reportCallback;
};

}  // namespace Lightfoot
