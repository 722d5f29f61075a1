/*
 * Runs an analysis as a chain of asynchronous steps over one shared state. A click or the timer in
 * Update asks for the battery level; the answer closes the period, StartReport lists the profile
 * types, and StepReport handles one type per completion until StepReportComplete uploads the
 * collected text. Each completion carries the analysisSerial of its request and does nothing once
 * that number has moved on. OnEnterGameScene has to come first, because it records the start
 * values that the period is measured from.
 */
#include "client/devtools/profiling/webgl_generate_reports.h"

#include <cstdint>
#include <vector>

#include "base/format.h"
#include "base/state_text.h"
#include "client/devtools/profiling/event_names.h"
#include "client/devtools/profiling/profile_controls.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {
namespace {

constexpr float kSecondsPerMinute = 60.0f;
constexpr std::string_view kIdleLabel = "生成分析报告";

struct GenerateData {
    std::string startTimeStr;
    std::string endTimeStr;
    float startTime = 0;
    float endTime = 0;
    int startBattery = 0;
    int endBattery = 0;
    int startRoleLevel = 0;
    int endRoleLevel = 0;

    bool operator==(const GenerateData&) const = default;
};

struct State {
    Handle<Button> generateBtn;
    Handle<Text> consoleText;
    /// Types, not profiles: the registry may replace a profile while the analysis waits for another.
    std::vector<WebGLProfileType> generateProfileList;
    size_t generateIndex = 0;
    std::string reportSb;
    bool isGenerating = false;
    GenerateData generateData;
    int nextAutoGenerateTime = 0;
    int autoGenerateCounts = 0;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"WebGLGenerateReports", state};

/// Rises with every analysis and every stop, so that a completion can tell whether its analysis still runs.
uint64_t analysisSerial = 0;

void SetConsole(const std::string& text) {
    SetLabel(state.consoleText, text);
}

void SetButtonLabel(std::string_view text) {
    if (state.generateBtn) {
        SetLabel(FindLabel(state.generateBtn->GetGameObject()), std::string(text));
    }
}

void GenerateBaseInfo() {
    const GenerateData& data = state.generateData;
    // Kept with its fraction, though the text shows whole minutes: 630 seconds count as 10.5 and
    // show as 10. With 2 units used the rate is 2 / 10.5, shown as 0.2.
    const float minutes = (data.endTime - data.startTime) / kSecondsPerMinute;
    // Negative when the level has risen since the start.
    const int used = data.startBattery - data.endBattery;
    const float rate = static_cast<float>(used) / minutes;
    state.reportSb += Format("游戏在线时长:{0}min, {1}-{2} , 等级:Lv.{3} - Lv.{4}\n", static_cast<int>(minutes),
                             data.startTimeStr, data.endTimeStr, data.startRoleLevel, data.endRoleLevel);
    state.reportSb += Format("功耗:{0}格电，{1:0.0}格电/分钟\n", used, rate);
}

void StepReportComplete() {
    WebGLProfiles::UploadReport("{0}_reports.txt", state.reportSb, "application/txt",
                                [serial = analysisSerial](bool success, const std::string& info) {
                                    if (serial != analysisSerial) {
                                        return;
                                    }
                                    SetConsole(success ? "分析完成" : Format("上传失败，原因：{0}", info));
                                    // Cleared after a failed upload too, so that the button works
                                    // again.
                                    state.isGenerating = false;
                                    SetButtonLabel(kIdleLabel);
                                });
}

void StepReport() {
    const size_t count = state.generateProfileList.size();
    const WebGLProfileType type = state.generateProfileList[state.generateIndex];
    SetConsole(Format("正在分析: {0},{1}/{2}", WebGLProfiles::GetClassName(type), state.generateIndex + 1, count));
    // Moved on before the call, since the completion reads the index to choose the next step and
    // may run during the call.
    ++state.generateIndex;
    // The profile writes through a reference to state.reportSb, which outlasts the wait because
    // state has static storage. The completion ignores the success flag, so one failed upload does
    // not end the chain.
    WebGLProfiles::GetProfile(type).GenerateReport(state.reportSb, [serial = analysisSerial](bool, const std::string&) {
        if (serial != analysisSerial) {
            return;
        }
        if (state.generateIndex < state.generateProfileList.size()) {
            StepReport();
        } else {
            StepReportComplete();
        }
    });
}

void StartReport() {
    ++analysisSerial;
    state.reportSb.clear();
    state.generateIndex = 0;
    state.generateProfileList.clear();
    // From the highest type down to 0; the profiles are asked in this order.
    for (int type = ToUnderlying(WebGLProfileType::MaxCount) - 1; type >= 0; --type) {
        state.generateProfileList.push_back(static_cast<WebGLProfileType>(type));
    }
    GenerateBaseInfo();
    StepReport();
}

int GetNextAutoGenerateTime() {
    return GetWholeSecond() + WebGLGenerateReports::kAutoGenerateTimeInterval;
}

}  // namespace

void WebGLGenerateReports::SetView(const Handle<Button>& generateBtn, const Handle<Text>& consoleText) {
    state.generateBtn = generateBtn;
    state.consoleText = consoleText;
    ListenButtonClick(generateBtn, OnClickGenerateReporstBtn);
    SetButtonLabel(kIdleLabel);
}

void WebGLGenerateReports::OnEnterGameScene() {
    WebGLProfiles::GetSystemBatteryAsync([serial = analysisSerial](int battery) {
        if (serial != analysisSerial) {
            return;
        }
        GenerateData& data = state.generateData;
        data.startTimeStr = Time::GetLongTimeText();
        data.startTime = SRPTime::GetFrameTime();
        data.startBattery = battery;
        data.startRoleLevel = WebGLGameEngineEvent::roleLevel;
        if (SystemInfos::GetIsInsideNetWork() && SystemInfos::GetIsAssetBundle()) {
            state.nextAutoGenerateTime = GetNextAutoGenerateTime();
        }
    });
}

void WebGLGenerateReports::Update() {
    // A next time of 0 means that none is set. For a scene entered at second 100 the runs fall due
    // at about 700, 1300 and 1900, and then the limit of 3 ends them.
    const bool isDue = state.nextAutoGenerateTime >= 1 &&
                       SRPTime::GetFrameTime() >= static_cast<float>(state.nextAutoGenerateTime) &&
                       state.autoGenerateCounts < kAutoGenerateMaxCount;
    if (isDue) {
        // Counted even when the click below is refused because an analysis is running.
        ++state.autoGenerateCounts;
        state.nextAutoGenerateTime = GetNextAutoGenerateTime();
        OnClickGenerateReporstBtn();
    }
}

void WebGLGenerateReports::OnClickGenerateReporstBtn() {
    // The flag is set only when the battery level arrives, so a second click before that passes
    // this check. Its answer is dropped all the same, as the first one's StartReport has raised
    // the serial.
    if (state.isGenerating) {
        return;
    }
    WebGLProfiles::GetSystemBatteryAsync([serial = analysisSerial](int battery) {
        if (serial != analysisSerial) {
            return;
        }
        state.isGenerating = true;
        GenerateData& data = state.generateData;
        data.endTimeStr = Time::GetLongTimeText();
        data.endTime = SRPTime::GetFrameTime();
        data.endBattery = battery;
        data.endRoleLevel = WebGLGameEngineEvent::roleLevel;
        SetButtonLabel("正在分析...");
        StartReport();
    });
}

void WebGLGenerateReports::OnGameStop() {
    state = {};
    // The serial lies outside state, so that the reset does not wind it back to a number that an
    // old completion still carries.
    ++analysisSerial;
}

bool WebGLGenerateReports::IsGenerating() {
    return state.isGenerating;
}

}  // namespace Lightfoot
