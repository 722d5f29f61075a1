#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/devtools/profiling/event_names.h"
#include "client/devtools/profiling/frame_time_ring.h"
#include "client/shell/profiling/webgl_base_profile.h"
#include "engine/scene/time.h"

namespace Lightfoot {

LIGHTFOOT_ENUM(FPSModuleType, int, Lua, MaxCount);

/// Measures the frame rate and the script layer's share of each frame: a record for every whole second of frame time,
/// and a long ring of frame times for the average and the 1% low. Reports "{0}_fps_graph.csv". Main thread only.
class WebGLFpsProfile final : public WebGLBaseProfile {
public:
    static constexpr int kMaxFrameSaveCount = FrameTimeRing::kMaxFrameSaveCount;

    struct RecordItem {
        int time = 0;
        float avgFps = 0;
        float maxFrameTime = 0;       ///< Seconds.
        int64_t maxLuaFrameTime = 0;  ///< Stopwatch ticks.
    };

    /// The figures of the summary's section, as of the last report.
    struct GenerateData {
        float avgFps = 0;
        float lowFps = 0;
        float luaAvgCost = 0;
        int64_t maxLuaFrameTime = 0;  ///< The largest of all records, in ticks.
    };

    /// Records, ring and events are kept from one opening to the next.
    void Start() override;
    void Stop(ReportCallback callback) override;
    void Update() override;
    void AddEventName(std::string_view eventName) override;
    void BeginLuaCall() override { BeginModuleCall(FPSModuleType::Lua); }
    void EndLuaCall() override { EndModuleCall(FPSModuleType::Lua); }
    void GenerateReport(std::string& summary, ReportCallback callback) override;

    void BeginModuleCall(FPSModuleType moduleType);
    void EndModuleCall(FPSModuleType moduleType);

    /// One frame of the given duration, in seconds; Update passes the engine's.
    void UpdateFrame(float deltaTime);

    /// -1 before any frame.
    float GetAverageFps() const { return frames.GetAverageFps(); }

    /// The rate of the given share of longest frames; -1 when that share is less than one frame.
    float GetLowFps(float percent) const { return frames.GetLowFps(percent); }

    /// Milliseconds of the records' longest script time, averaged in whole numbers.
    float GetLuaAvgCost() const;

    /// The table, which also updates the summary's figures.
    std::string BuildReport();

    const std::vector<RecordItem>& GetRecords() const { return recordList; }
    const GenerateData& GetGenerateData() const { return generateData; }

private:
    struct ModuleCallItem {
        int64_t callTimeStamp = 0;
        int64_t totalCostTime = 0;
    };

    void UpdateFps(float deltaTime);
    int64_t GetTicks() const;

    EventNames eventDic;
    float timer = 0;
    int frameCounter = 0;
    int lastCalcFpsTime = 0;
    float maxFrameTime = 0;
    std::vector<RecordItem> recordList;
    FrameTimeRing frames;
    std::array<ModuleCallItem, ToUnderlying(FPSModuleType::MaxCount)> moduleCallDic{};
    std::optional<Stopwatch> startWatch;
    int64_t maxLuaFrameTime = 0;
    GenerateData generateData;
};

}  // namespace Lightfoot
