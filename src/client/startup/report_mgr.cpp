#include "client/startup/report_mgr.h"

#include "base/byte_reader.h"
#include "base/log.h"
#include "base/strings.h"
#include "client/host/android/host_tools.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/shell/io/util_vellum.h"
#include "client/startup/query_response.h"

namespace Lightfoot {
namespace {

constexpr int kTimeoutSeconds = 60;
constexpr const char* kRecordKind = "12";
constexpr const char* kProjectCode = "pk42";
constexpr const char* kProjectSubCode = "tb";
constexpr const char* kUnused = "-";

QueryResponse queryTab;

std::string MakeStartupStepReport(int stepId) {
    const std::string fields[] = {
        kRecordKind,
        kProjectCode,
        kProjectSubCode,
        queryTab.GetText("param_list/agent_id"),
        kUnused,
        std::to_string(ReportMgr::StrToInt32(WebGLChannelAgent::GetChannelID())),
        kUnused,
        kUnused,
        kUnused,
        kUnused,
        std::to_string(stepId),
        WebGLDevice::GetDeviceSystem(),
        WebGLDevice::GetDeviceModel(),
        ReportMgr::GetDeviceID(),
        queryTab.GetText("version_info/package_info/version"),
        queryTab.GetVersionText(),
        ReportMgr::GetReportPlatName(),
    };
    return Join(fields, "\t");
}

}  // namespace

void ReportMgr::SetQueryTab(QueryResponse answer) {
    queryTab = std::move(answer);
}

void ReportMgr::Step(int stepId) {
    const std::string url = GetReportUrl();
    if (url.empty()) {
        Log::Warning("[ReportMgr] url为空，请补上！！！");
        return;
    }
    UtilVellum::RequestPost(url, MakeStartupStepReport(stepId), {}, kTimeoutSeconds);
}

std::string ReportMgr::GetReportUrl() {
    constexpr std::string_view kPreferred = "param_list/report_url2";
    return queryTab.GetUrl(queryTab.Find(kPreferred) ? kPreferred : "param_list/report_url");
}

std::string ReportMgr::GetDeviceID() {
    return Korbelt::DeviceTool::GetDeviceID().value_or("");
}

int32_t ReportMgr::StrToInt32(std::string_view text) {
    std::string padded(text);
    padded.resize(sizeof(int32_t));
    return ByteReader(AsBytes(padded)).Read<int32_t>();
}

}  // namespace Lightfoot
