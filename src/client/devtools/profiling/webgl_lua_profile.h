#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "client/devtools/profiling/profile_panel.h"
#include "client/devtools/profiling/shared_summary.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// Has the scripts profile themselves, in one of three modes that its panel switches, and uploads what they return:
/// a JSON trace in CPU mode, a table of hot functions in summary mode, a table of allocations in memory mode. The
/// summary's rows are also merged into the summary that all devices of the platform share. Main thread only.
class WebGLLuaProfile final : public WebGLBaseProfile {
public:
    LIGHTFOOT_MEMBER_ENUM(State, int, None, CPUProfiling, SummaryProfiling, MemoryProfiling);
    LIGHTFOOT_MEMBER_ENUM(LuaProfileType, int, CPU, Summary, Memory);

    using StartProfileLuaAction = std::function<void(int profileType)>;
    using StopProfileLuaAction = std::function<std::string()>;
    using GetProfileInfoAction = std::function<std::string()>;
    using CheckProfileIsNeedCompleteAction = std::function<bool()>;

    /// Keyed by tag and name.
    struct LuaRecordItem {
        std::string tag;
        std::string name;
        int costTime = 0;
        int totalCostTime = 0;
        int costMem = 0;
        int totalCostMem = 0;
        int totalCount = 0;
        int reportTimes = 0;
    };

    struct GenerateData {
        /// The rows of the last summary report, the empty one after a final line break included.
        int summaryCount = 0;
    };

    static constexpr std::string_view kSummaryPrefix = "alldevice_lua_summary_";
    static constexpr std::string_view kIgnorePrefix = "alldevice_lua_ignore_";

    /// Which mode starts by itself when the panel is first shown.
    void SetIsAutoLuaProfile(bool isCpu, bool isSummary, bool isMemory);
    /// A missing action does nothing and answers an empty text or false.
    void SetLuaAction(StartProfileLuaAction start, StopProfileLuaAction stop, GetProfileInfoAction info,
                      CheckProfileIsNeedCompleteAction needComplete);

    void SetView(const Handle<GameObject>& buttonTemplate, const Handle<Text>& consoleText,
                 const Handle<Button>& listButton) override;
    /// Shows the panel, building it and starting the automatic mode the first time.
    void Start() override;
    /// Hides the panel. A running mode goes on.
    void Stop(ReportCallback callback) override;
    /// Once a second while the panel shows, asks the scripts whether the running profile should be reported.
    void Update() override;
    /// The summary starts again with the game scene.
    void OnEnterGameScene() override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;
    /// The shared lists stay, but a merge that a restart cut off no longer holds up the next client's.
    void OnGameStop() override;

    void OnClickCpuProfileBtn();
    void OnClickMemoryProfileBtn();
    void OnClickSummaryProfileBtn();

    void Report(const std::string& text, ReportCallback callback);

    State GetState() const { return state; }
    LuaProfileType GetProfileType() const { return profileType; }
    const GenerateData& GetGenerateData() const { return generateData; }

    /// Merges script rows into the shared summary, and stores it with its ignore list. A merge asked for while one
    /// runs follows it.
    static void MergeAllSummaryRecord(std::vector<std::string> rows, ReportCallback callback);

    // The shared summary's text, for the merge and for tests that stand in for other devices.
    static std::string WriteSummary(const std::vector<LuaRecordItem>& records);
    /// Skips a row of fewer than seven fields, or with a number field that is no 32-bit integer. The count of reports
    /// is the eighth field, or none.
    static std::vector<LuaRecordItem> ReadSummary(std::string_view text);
    /// Reads the script's summary rows, which have no header and count as one report each.
    static std::vector<LuaRecordItem> ReadRows(const std::vector<std::string>& rows);

    /// The lists of the last merge, which outlive a restart.
    static const std::vector<LuaRecordItem>& GetRecordList();
    static const OrderedSet<std::string>& GetIgnoreSet();

private:
    void CreateView();
    /// A mode is its button's place in the panel: CPU, memory, summary.
    void ToggleMode(size_t mode);
    void StopOtherModes(size_t mode);
    Handle<Text>& ModeLabel(size_t mode);
    void StopAndReport();
    void StartScriptProfile(LuaProfileType type) const;
    std::string StopScriptProfile() const;
    void AnalyzeReport(std::string& summary) const;

    StartProfileLuaAction startProfileLuaAction;
    StopProfileLuaAction stopProfileLuaAction;
    GetProfileInfoAction getProfileInfoAction;
    CheckProfileIsNeedCompleteAction checkProfileIsNeedComplete;
    bool isAutoLuaCpuProfile = false;
    bool isAutoLuaMemProfile = false;
    bool isAutoLuaSummaryProfile = false;
    State state = State::None;
    ProfilePanel panel;
    Handle<Text> cpuProfileBtn;
    Handle<Text> memoryProfileBtn;
    Handle<Text> summaryProfileBtn;
    int fileCount = 0;
    float nextCheckAutoReportTime = 0;
    LuaProfileType profileType = LuaProfileType::CPU;
    GenerateData generateData;
};

}  // namespace Lightfoot
