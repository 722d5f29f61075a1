#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/devtools/profiling/event_names.h"
#include "client/devtools/profiling/report_chain.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// The shader categories by which the host page splits its figures.
LIGHTFOOT_ENUM(GLShaderType, int, Other, Scene, Role, Effect, UI, MaxCount);

/// The graphics figures that a host page counts at its GL context and sends once per interval: buffer uploads, draw
/// calls, triangles and GL commands, also by shader category. Reports four graph tables. Records are kept from one
/// opening to the next. Main thread only.
class WebGLGLRenderInfoProfile final : public WebGLBaseProfile {
public:
    static constexpr size_t kShaderTypeCount = ToUnderlying(GLShaderType::MaxCount);
    using ShaderCounts = std::array<int, kShaderTypeCount>;
    using ShaderTotals = std::array<int64_t, kShaderTypeCount>;

    /// One host record, per frame where the host counted over the interval.
    struct RenderInfo {
        int64_t glBufferDataSize = 0;     ///< Bytes over the interval.
        int64_t glBufferSubDataSize = 0;  ///< Bytes over the interval.
        int dcCount = 0;
        int triangleCount = 0;
        int glCmdCount = 0;
        ShaderCounts shaderDcAvgCounts{};
        ShaderCounts shaderTriangleAvgCounts{};
        ShaderCounts shaderGLCmdCounts{};
        int time = 0;  ///< The whole second of frame time.
    };

    /// The run's averages, as of the last report.
    struct GenerateData {
        int avgBD = 0;        ///< MB.
        int avgSBD = 0;       ///< MB.
        int avgTriangle = 0;  ///< Thousands.
        int avgDc = 0;
        int avgGLCmd = 0;
        ShaderCounts avgShaderDcCounts{};
        ShaderCounts avgShaderTriangleCounts{};  ///< Thousands.
        ShaderCounts avgGLCmdCounts{};
    };

    /// The fields of a host record: "|" between 17 decimal integers.
    static constexpr int kRecordFieldCount = 17;

    /// The totals of a record over its interval, in record order; none unless its first 17 fields are integers.
    static std::optional<std::array<int, kRecordFieldCount>> ParseRecord(std::string_view text);

    /// The host's start and stop of its counting. A profile that is open already starts the host at once.
    void SetProfileGLRenderInfoAction(std::function<void()> openProfileAction, std::function<void()> stopProfileAction);

    void Start() override;
    void Stop(ReportCallback callback) override;
    void AddEventName(std::string_view eventName) override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;

    /// The first record after a start only sets the frame from which the next one is divided.
    void RecordInfo(std::string_view inforStr) override;

    // The four tables, which also update the averages.
    std::string ReportGLRenderInfo();
    std::string ReportDcs();
    std::string ReportTriangles();
    std::string ReportGLCmdCounts();
    void AnalyzeReport(std::string& summary) const;

    const std::vector<RenderInfo>& GetRecords() const { return renderInfoList; }
    const GenerateData& GetGenerateData() const { return generateData; }

private:
    struct Totals {
        int64_t glBufferDataSize = 0;
        int64_t glBufferSubDataSize = 0;
        int64_t dcCount = 0;
        int64_t triangle = 0;
        int64_t glCmdCount = 0;
        ShaderTotals shaderDcCounts{};
        ShaderTotals shaderTriangleCounts{};
        ShaderTotals shaderGLCmdCounts{};
    };

    void Accept(const std::array<int, kRecordFieldCount>& fields, int frames);
    int Average(int64_t total) const;
    std::vector<ReportFile> BuildReports();

    /// The header, and a row for each record with its second's events; the first row ends with the show text, which
    /// is computed as that row is written.
    std::string BuildTable(std::string_view header, const std::function<std::string(const RenderInfo&)>& values,
                           const std::function<std::string()>& showText) const;

    EventNames eventDic;
    std::vector<RenderInfo> renderInfoList;
    Totals totals;
    int lastFrameCount = 0;
    std::function<void()> openProfileAction;
    std::function<void()> stopProfileAction;
    GenerateData generateData;
};

}  // namespace Lightfoot
