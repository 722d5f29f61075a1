/*
 * Turns the host's records of GL work into per-frame averages, four CSV tables and a summary
 * section. RecordInfo measures the frames since the previous record, ParseRecord reads the fields,
 * and Accept stores a row, adds it to the totals and passes the scene and UI shares to their own
 * profiles. The report methods format the rows through BuildTable and, while writing the first
 * one, fill generateData. AnalyzeReport only prints generateData, so BuildReports has to run
 * before it.
 */
#include "client/devtools/profiling/webgl_gl_render_info_profile.h"

#include "base/format.h"
#include "base/strings.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr int64_t kBytesPerMegabyte = 1024 * 1024;
constexpr int kPerThousand = 1000;

/// The categories that a record fills; Other never is.
constexpr int kFirstCategory = ToUnderlying(GLShaderType::Scene);
constexpr int kLastCategory = ToUnderlying(GLShaderType::UI);

/// The record's draw calls, triangles and commands of a category begin at this field.
constexpr int FirstFieldOf(int category) {
    // Five overall fields come first, at 0 to 4, then three for each category: category 1 starts
    // at 5 and category 4 at 14, so its last field is 16, the seventeenth.
    return 3 * category + 2;
}

/// "{0},{1},...," of the values.
template <class Values>
std::string Cells(const Values& values) {
    std::string cells;
    for (const auto value : values) {
        // The last value gets a comma too, so that the event text added afterwards falls in its
        // own column: 12 and 3 give "12,3,".
        cells += Format("{0},", value);
    }
    return cells;
}

}  // namespace

std::optional<std::array<int, WebGLGLRenderInfoProfile::kRecordFieldCount>> WebGLGLRenderInfoProfile::ParseRecord(
    std::string_view text) {
    // Fields after the seventeenth are not read, as the host may add some.
    const std::vector<std::string_view> pieces = Split(text, '|');
    // All or nothing: a missing field, or one that is no number, refuses the whole record, so
    // Accept never sees a partly filled one.
    if (pieces.size() < kRecordFieldCount) {
        return std::nullopt;
    }
    std::array<int, kRecordFieldCount> fields{};
    for (size_t index = 0; index < fields.size(); ++index) {
        const std::optional<int32_t> value = ParseInt(pieces[index]);
        if (!value) {
            return std::nullopt;
        }
        fields[index] = *value;
    }
    return fields;
}

void WebGLGLRenderInfoProfile::SetProfileGLRenderInfoAction(std::function<void()> openAction,
                                                            std::function<void()> stopAction) {
    openProfileAction = std::move(openAction);
    stopProfileAction = std::move(stopAction);
    // The actions may be set after Start has run; profiling is then opened at once, so either
    // order works.
    if (isOpen && openProfileAction) {
        openProfileAction();
    }
}

void WebGLGLRenderInfoProfile::Start() {
    isOpen = true;
    // 0 marks that no record has come yet, so that frames passed while closed are not counted in
    // the first interval.
    lastFrameCount = 0;
    if (openProfileAction) {
        openProfileAction();
    }
}

void WebGLGLRenderInfoProfile::Stop(ReportCallback callback) {
    isOpen = false;
    if (stopProfileAction) {
        stopProfileAction();
    }
    // Neither Start nor Stop clears the rows and totals, so reports after a reopening cover the
    // earlier rows too.
    UploadInTurn(BuildReports(), std::move(callback));
}

void WebGLGLRenderInfoProfile::AddEventName(std::string_view eventName) {
    if (isOpen) {
        eventDic.Add(eventName);
    }
}

void WebGLGLRenderInfoProfile::RecordInfo(std::string_view inforStr) {
    if (!isOpen) {
        return;
    }
    const int frameCount = SRPTime::GetFrameCount();
    // The first record only sets the baseline. The number of frames it covers is unknown, so its
    // figures are dropped.
    if (lastFrameCount == 0) {
        lastFrameCount = frameCount;
        return;
    }
    const int frames = frameCount - lastFrameCount;
    // A second record within the same frame is left out, as its figures would be divided by 0.
    if (frames <= 0) {
        return;
    }
    // A malformed record still ends its interval, so that the next one is divided by its own frames.
    lastFrameCount = frameCount;
    if (const auto fields = ParseRecord(inforStr)) {
        Accept(*fields, frames);
    }
}

void WebGLGLRenderInfoProfile::Accept(const std::array<int, kRecordFieldCount>& fields, int frames) {
    RenderInfo& info = renderInfoList.emplace_back();
    info.time = GetWholeSecond();
    // The two buffer sizes stay whole, as bytes of the interval, while the counts below become
    // per-frame values.
    info.glBufferDataSize = fields[0];
    info.glBufferSubDataSize = fields[1];
    // Integer division: a baseline at frame 100 and a record at frame 160 give 60 frames, so 3,000
    // draw calls become 50, and 59 become 0.
    info.dcCount = fields[2] / frames;
    info.triangleCount = fields[3] / frames;
    info.glCmdCount = fields[4] / frames;
    for (int category = kFirstCategory; category <= kLastCategory; ++category) {
        const int first = FirstFieldOf(category);
        info.shaderDcAvgCounts[category] = fields[first] / frames;
        info.shaderTriangleAvgCounts[category] = fields[first + 1] / frames;
        info.shaderGLCmdCounts[category] = fields[first + 2] / frames;
    }

    // The totals add up values already divided, so each row has the same weight in the averages,
    // however many frames it covers.
    totals.glBufferDataSize += info.glBufferDataSize;
    totals.glBufferSubDataSize += info.glBufferSubDataSize;
    totals.dcCount += info.dcCount;
    totals.triangle += info.triangleCount;
    totals.glCmdCount += info.glCmdCount;
    for (size_t category = 0; category < kShaderTypeCount; ++category) {
        totals.shaderDcCounts[category] += info.shaderDcAvgCounts[category];
        totals.shaderTriangleCounts[category] += info.shaderTriangleAvgCounts[category];
        totals.shaderGLCmdCounts[category] += info.shaderGLCmdCounts[category];
    }

    constexpr int kScene = ToUnderlying(GLShaderType::Scene);
    constexpr int kUI = ToUnderlying(GLShaderType::UI);
    WebGLProfiles::GetProfile(WebGLProfileType::WebGLSceneProfile)
        .RecordGLRenderInfo(info.shaderDcAvgCounts[kScene], info.shaderTriangleAvgCounts[kScene]);
    WebGLProfiles::GetProfile(WebGLProfileType::WebGLUIProfile)
        .RecordGLRenderInfo(info.shaderDcAvgCounts[kUI], info.shaderTriangleAvgCounts[kUI]);
}

int WebGLGLRenderInfoProfile::Average(int64_t total) const {
    // The list must not be empty; the callers meet this because they run only for BuildTable's
    // first row. A mean of int values fits an int again, so the narrowing loses nothing.
    return static_cast<int>(total / static_cast<int64_t>(renderInfoList.size()));
}

std::string WebGLGLRenderInfoProfile::BuildTable(std::string_view header,
                                                 const std::function<std::string(const RenderInfo&)>& values,
                                                 const std::function<std::string()>& showText) const {
    std::string text{header};
    text += '\n';
    for (size_t index = 0; index < renderInfoList.size(); ++index) {
        const RenderInfo& info = renderInfoList[index];
        text += values(info);
        eventDic.AppendTo(text, info.time);
        // showText does more than format: it computes averages into generateData. Without rows it
        // is not called, and generateData keeps its earlier figures.
        if (index == 0) {
            text += showText();
        }
        text += '\n';
    }
    return text;
}

std::string WebGLGLRenderInfoProfile::ReportGLRenderInfo() {
    return BuildTable(
        "glBufferDataSize(m),glBufferSubDataSize(m),dc,triangle(k),Event",
        [](const RenderInfo& info) {
            // Whole megabytes and thousands, rounded toward zero: 1,572,864 bytes show as 1, and
            // 999 triangles as 0.
            return Format("{0},{1},{2},{3},", info.glBufferDataSize / kBytesPerMegabyte,
                          info.glBufferSubDataSize / kBytesPerMegabyte, info.dcCount,
                          info.triangleCount / kPerThousand);
        },
        [this] {
            // Averaged in bytes and divided afterwards, so that the fractions cut from the rows
            // still count. Rows of 1,572,864 and 2,621,440 bytes show 1 and 2, but their average
            // here is 2.
            generateData.avgBD = Average(totals.glBufferDataSize) / static_cast<int>(kBytesPerMegabyte);
            generateData.avgSBD = Average(totals.glBufferSubDataSize) / static_cast<int>(kBytesPerMegabyte);
            generateData.avgDc = Average(totals.dcCount);
            generateData.avgTriangle = Average(totals.triangle) / kPerThousand;
            generateData.avgGLCmd = Average(totals.glCmdCount);
            return Format("Show{{avgBD:{0}m avgSBD:{1}m avgDC:{2} avgTri:{3}k glCmd:{4}}}", generateData.avgBD,
                          generateData.avgSBD, generateData.avgDc, generateData.avgTriangle, generateData.avgGLCmd);
        });
}

std::string WebGLGLRenderInfoProfile::ReportDcs() {
    return BuildTable(
        "all,scene,role,effect,ui,Event",
        [](const RenderInfo& info) {
            const ShaderCounts& counts = info.shaderDcAvgCounts;
            // The indices 1 to 4 have to keep the header's order of scene, role, effect and ui;
            // index 0 is not shown.
            return Cells(std::array{info.dcCount, counts[1], counts[2], counts[3], counts[4]});
        },
        [this] {
            ShaderCounts& averages = generateData.avgShaderDcCounts;
            for (int category = kFirstCategory; category <= kLastCategory; ++category) {
                averages[category] = Average(totals.shaderDcCounts[category]);
            }
            return Format("Show{{avgDC all:{0} scene:{1} role:{2} effect:{3} ui:{4}}}", Average(totals.dcCount),
                          averages[1], averages[2], averages[3], averages[4]);
        });
}

std::string WebGLGLRenderInfoProfile::ReportTriangles() {
    return BuildTable(
        "all(k),scene(k),role(k),effect(k),ui(k),Event",
        [](const RenderInfo& info) {
            const ShaderCounts& counts = info.shaderTriangleAvgCounts;
            // Each cell is cut to thousands by itself, so four categories of 900 triangles show as
            // 0 while their whole, 3,600, shows as 3.
            return Cells(std::array{info.triangleCount / kPerThousand, counts[1] / kPerThousand,
                                    counts[2] / kPerThousand, counts[3] / kPerThousand, counts[4] / kPerThousand});
        },
        [this] {
            ShaderCounts& averages = generateData.avgShaderTriangleCounts;
            for (int category = kFirstCategory; category <= kLastCategory; ++category) {
                averages[category] = Average(totals.shaderTriangleCounts[category]) / kPerThousand;
            }
            return Format("Show{{avgTriangle all:{0}k scene:{1}k role:{2}k effect:{3}k ui:{4}k}}",
                          Average(totals.triangle) / kPerThousand, averages[1], averages[2], averages[3], averages[4]);
        });
}

std::string WebGLGLRenderInfoProfile::ReportGLCmdCounts() {
    return BuildTable(
        "all,scene,role,effect,ui,Event",
        [](const RenderInfo& info) {
            const ShaderCounts& counts = info.shaderGLCmdCounts;
            return Cells(std::array{info.glCmdCount, counts[1], counts[2], counts[3], counts[4]});
        },
        [this] {
            ShaderCounts& averages = generateData.avgGLCmdCounts;
            for (int category = kFirstCategory; category <= kLastCategory; ++category) {
                averages[category] = Average(totals.shaderGLCmdCounts[category]);
            }
            return Format("Show{{avgGLCmd all:{0} scene:{1} role:{2} effect:{3} ui:{4}}}", Average(totals.glCmdCount),
                          averages[1], averages[2], averages[3], averages[4]);
        });
}

std::vector<ReportFile> WebGLGLRenderInfoProfile::BuildReports() {
    constexpr std::string_view kGraph = "application/txt";
    std::vector<ReportFile> files;
    // Each of these calls also fills its own part of generateData: the overall averages here, the
    // per-category ones in the three below. Without one of them the summary would print old
    // figures.
    files.push_back({"{0}_glrenderinfo_graph.csv", ReportGLRenderInfo(), std::string(kGraph)});
    files.push_back({"{0}_dc_graph.csv", ReportDcs(), std::string(kGraph)});
    files.push_back({"{0}_triangle_graph.csv", ReportTriangles(), std::string(kGraph)});
    files.push_back({"{0}_glcmd_graph.csv", ReportGLCmdCounts(), std::string(kGraph)});
    return files;
}

void WebGLGLRenderInfoProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    // The summary is held by reference until the uploads complete, so the caller has to keep it
    // alive that long. BuildReports has finished by then, as its result is an argument of this
    // call.
    UploadInTurn(BuildReports(), [profile = Handle<WebGLGLRenderInfoProfile>(this), &summary,
                                  callback = std::move(callback)](bool success, const std::string& text) {
        // After a restart has discarded this profile the summary belongs to another analysis.
        if (profile) {
            profile->AnalyzeReport(summary);
        }
        // Called after the section is written, so that the next profile's text follows it, and
        // also when the profile is gone, so that the caller's chain does not stall.
        callback(success, text);
    });
}

void WebGLGLRenderInfoProfile::AnalyzeReport(std::string& summary) const {
    const GenerateData& data = generateData;
    summary += "\n【GLRenderInfo】\n";
    summary += Format("平均每秒显存分配: {0}M,  平均每秒显存数据更新: {1}M\n", data.avgBD, data.avgSBD);
    summary += Format("平均DC:{0}, 场景:{1}, 角色:{2}, 特效:{3}, UI:{4}\n", data.avgDc, data.avgShaderDcCounts[1],
                      data.avgShaderDcCounts[2], data.avgShaderDcCounts[3], data.avgShaderDcCounts[4]);
    summary += Format("平均面数:{0}k, 场景:{1}k, 角色:{2}k, 特效:{3}k, UI:{4}k\n", data.avgTriangle,
                      data.avgShaderTriangleCounts[1], data.avgShaderTriangleCounts[2], data.avgShaderTriangleCounts[3],
                      data.avgShaderTriangleCounts[4]);
    summary += Format("平均GLCmd:{0}, 场景:{1}, 角色:{2}, 特效:{3}, UI:{4}\n", data.avgGLCmd, data.avgGLCmdCounts[1],
                      data.avgGLCmdCounts[2], data.avgGLCmdCounts[3], data.avgGLCmdCounts[4]);
}

}  // namespace Lightfoot
