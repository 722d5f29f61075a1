/*
 * Turns frame durations and script call times into per-second records, a CSV table and a summary
 * section. Update feeds each frame into a ring, for the long-run average and the 1% low, and into
 * running counters that UpdateFps closes into a record when the whole second advances.
 * BeginModuleCall and EndModuleCall add script ticks to an accumulator that the next frame
 * empties. BuildReport has to run before generateData is read, because it computes the averages
 * there.
 */
#include "client/devtools/profiling/webgl_fps_profile.h"

#include <algorithm>

#include "base/format.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr int64_t kMillisecondsPerSecond = 1000;

/// Ticks in whole milliseconds, computed in 64 bits.
int64_t ToMilliseconds(int64_t ticks) {
    // Multiplying first keeps durations under a second from becoming zero; the division drops the
    // fraction. At a frequency of 10,000,000, 25,000 ticks give 2.
    return ticks * kMillisecondsPerSecond / Stopwatch::kFrequency;
}

}  // namespace

void WebGLFpsProfile::Start() {
    isOpen = true;
    startWatch = Stopwatch::StartNew();
}

void WebGLFpsProfile::Stop(ReportCallback callback) {
    isOpen = false;
    WebGLProfiles::UploadReport("{0}_fps_graph.csv", BuildReport(), "application/txt", std::move(callback));
    startWatch.reset();
}

void WebGLFpsProfile::Update() {
    if (isOpen) {
        UpdateFrame(SRPTime::GetDeltaTime());
    }
}

void WebGLFpsProfile::AddEventName(std::string_view eventName) {
    if (isOpen) {
        eventDic.Add(eventName);
    }
}

void WebGLFpsProfile::BeginModuleCall(FPSModuleType moduleType) {
    if (isOpen) {
        moduleCallDic[ToUnderlying(moduleType)].callTimeStamp = GetTicks();
    }
}

void WebGLFpsProfile::EndModuleCall(FPSModuleType moduleType) {
    if (isOpen) {
        ModuleCallItem& item = moduleCallDic[ToUnderlying(moduleType)];
        // Added, not assigned, since a frame may hold several calls. There is one time stamp per
        // module, so calls of the same module must not nest.
        item.totalCostTime += GetTicks() - item.callTimeStamp;
    }
}

int64_t WebGLFpsProfile::GetTicks() const {
    return startWatch ? startWatch->GetElapsedTicks() : 0;
}

void WebGLFpsProfile::UpdateFrame(float deltaTime) {
    frames.Add(deltaTime);
    UpdateFps(deltaTime);
}

void WebGLFpsProfile::UpdateFps(float deltaTime) {
    ++frameCounter;
    timer += deltaTime;
    maxFrameTime = std::max(maxFrameTime, deltaTime);

    // The accumulator holds this frame's script time alone, so the record keeps the longest single frame's.
    int64_t& luaCost = moduleCallDic[ToUnderlying(FPSModuleType::Lua)].totalCostTime;
    maxLuaFrameTime = std::max(maxLuaFrameTime, luaCost);
    luaCost = 0;

    const int second = GetWholeSecond();
    // Without a baseline of at least 1 no record is made. The counters are kept, so the first
    // record also covers these frames.
    if (lastCalcFpsTime < 1) {
        lastCalcFpsTime = second;
        return;
    }
    if (second <= lastCalcFpsTime) {
        return;
    }
    // The record includes the frame that crossed into the new second: 30 frames lasting 1.2 s in
    // total give 25. A jump from second 7 to 10 gives one record, marked 10.
    recordList.push_back({.time = second,
                          .avgFps = static_cast<float>(frameCounter) / timer,
                          .maxFrameTime = maxFrameTime,
                          .maxLuaFrameTime = maxLuaFrameTime});
    timer = 0;
    frameCounter = 0;
    lastCalcFpsTime = second;
    maxFrameTime = 0;
    generateData.maxLuaFrameTime = std::max(generateData.maxLuaFrameTime, maxLuaFrameTime);
    maxLuaFrameTime = 0;
}

float WebGLFpsProfile::GetLuaAvgCost() const {
    if (recordList.empty()) {
        return 0;
    }
    int64_t sum = 0;
    for (const RecordItem& record : recordList) {
        sum += ToMilliseconds(record.maxLuaFrameTime);
    }
    // Both steps truncate: records of 3.9 ms and 4.2 ms count as 3 and 4, and their mean is 3.
    return static_cast<float>(sum / static_cast<int64_t>(recordList.size()));
}

std::string WebGLFpsProfile::BuildReport() {
    std::string text = "AvgFPS, FrameTime(ms), LuaTime(ms), Event\n";
    for (size_t index = 0; index < recordList.size(); ++index) {
        const RecordItem& record = recordList[index];
        text += Format("{0:0.0},{1},{2},", record.avgFps, record.maxFrameTime * 1000.0f,
                       ToMilliseconds(record.maxLuaFrameTime));
        eventDic.AppendTo(text, record.time);
        // The averages go into the first row only. With no records this is skipped and
        // generateData keeps its earlier figures.
        if (index == 0) {
            generateData.avgFps = GetAverageFps();
            generateData.lowFps = GetLowFps(0.01f);
            generateData.luaAvgCost = GetLuaAvgCost();
            text += Format("Show{{AvgFps:{0} 1%Low:{1}}}", generateData.avgFps, generateData.lowFps);
        }
        text += '\n';
    }
    return text;
}

void WebGLFpsProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    WebGLProfiles::UploadReport("{0}_fps_graph.csv", BuildReport(), "application/txt", std::move(callback));
    summary += "\n【CPU性能】\n";
    summary += Format("平均帧率: {0:0.0}f,  1%Low：{1:0.0}f\n", generateData.avgFps, generateData.lowFps);
    summary += Format("Lua平均耗时: {0}ms,  最大耗时：{1}ms\n", generateData.luaAvgCost,
                      ToMilliseconds(generateData.maxLuaFrameTime));
}

}  // namespace Lightfoot
