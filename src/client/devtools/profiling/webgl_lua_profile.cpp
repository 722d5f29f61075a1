/*
 * Runs the script profiler in one mode at a time and uploads what it returns. A button or an
 * automatic start goes through ToggleMode, which stops and reports any other running mode before
 * it starts its own. Report picks the file and format by profileType, so that field has to
 * describe the text at hand until Report has been called. A summary that uploads well then goes on
 * to RunMerge, which downloads the shared lists, merges the new rows and uploads the result. Those
 * lists are static and belong to no single profile, while the upload callbacks hold a Handle
 * because the profile may be gone when they run.
 */
#include "client/devtools/profiling/webgl_lua_profile.h"

#include <unordered_map>

#include "base/format.h"
#include "base/strings.h"
#include "client/devtools/profiling/profile_controls.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr float kCheckIntervalSeconds = 1.0f;
// A row needs two texts and five integers. The field at index 7, the eighth, is read only from
// stored summaries.
constexpr size_t kRowFields = 7;
constexpr size_t kReportTimesField = 7;
constexpr std::string_view kSummaryHeader =
    "tag, name, costTime(ms), totalCostTime(ms), costMem, totalCostMem(ms), totalCount, reportTimes";
constexpr std::string_view kIgnoreHeader = "ignoreFunction";
constexpr std::string_view kUploading = "正在上传，请稍候...";

/// Outlive the profiles, which a restart replaces.
struct SharedLists {
    // Replaced as a whole by each merge that gets as far as the summary download, so a reference
    // from GetRecordList sees the contents change.
    std::vector<WebGLLuaProfile::LuaRecordItem> recordList;
    OrderedSet<std::string> ignoreSet;
    SerialMerges merges;
};

// Built on first use and kept until the program ends, so callbacks that finish late can still
// reach the lists through it.
SharedLists& GetShared() {
    static SharedLists shared;
    return shared;
}

/// Tag and name, which hold no comma.
std::string KeyOf(const WebGLLuaProfile::LuaRecordItem& record) {
    // The comma keeps pairs apart that would otherwise join to the same text: "ab" with "c" gives
    // "ab,c", but "a" with "bc" gives "a,bc".
    return record.tag + ',' + record.name;
}

/// Null when the row has too few fields, or a number that is no 32-bit integer.
std::optional<WebGLLuaProfile::LuaRecordItem> ReadRecord(std::string_view row, bool hasReportTimes) {
    const std::vector<std::string_view> fields = Split(row, ',');
    if (fields.size() < kRowFields) {
        return std::nullopt;
    }
    // Holds fields 2 to 6, each shifted down by two. The row "Lua,Update,3,40,5,60,7" gives
    // costTime 3, totalCostTime 40, costMem 5, totalCostMem 60 and totalCount 7.
    int numbers[kRowFields - 2] = {};
    for (size_t field = 2; field < kRowFields; ++field) {
        const std::optional<int> number = ParseInt(fields[field]);
        if (!number) {
            return std::nullopt;
        }
        numbers[field - 2] = *number;
    }
    // A script row counts as one report. A stored row brings its own count, or 0 when it ends
    // after the seventh field; a count that is present but unreadable discards the whole row.
    int reportTimes = 1;
    if (hasReportTimes) {
        const std::optional<int> stored =
            fields.size() > kReportTimesField ? ParseInt(fields[kReportTimesField]) : std::optional(0);
        if (!stored) {
            return std::nullopt;
        }
        reportTimes = *stored;
    }
    return WebGLLuaProfile::LuaRecordItem{.tag = std::string(fields[0]),
                                          .name = std::string(fields[1]),
                                          .costTime = numbers[0],
                                          .totalCostTime = numbers[1],
                                          .costMem = numbers[2],
                                          .totalCostMem = numbers[3],
                                          .totalCount = numbers[4],
                                          .reportTimes = reportTimes};
}

/// The first stored record of a key takes the larger of each figure, and one more report.
void MergeRows(std::vector<WebGLLuaProfile::LuaRecordItem>& records,
               const std::vector<WebGLLuaProfile::LuaRecordItem>& rows) {
    std::unordered_map<std::string, size_t> firstOfKey;
    // Walks backwards so that, where stored records share a key, the lowest index is written last
    // and wins.
    for (size_t index = records.size(); index-- > 0;) {
        firstOfKey[KeyOf(records[index])] = index;
    }
    for (const WebGLLuaProfile::LuaRecordItem& row : rows) {
        // The index offered is the place where push_back puts a new row, so this has to run before
        // the push. Later rows of the same batch with that key then merge into it and raise its
        // report count too.
        const auto [found, isNew] = firstOfKey.try_emplace(KeyOf(row), records.size());
        if (isNew) {
            records.push_back(row);
            continue;
        }
        // With a stored costTime of 5 and reportTimes of 3, a row with costTime 9 leaves 9 and 4.
        // The figures are maxima, not sums, so they may come from different reports.
        WebGLLuaProfile::LuaRecordItem& stored = records[found->second];
        stored.costTime = std::max(stored.costTime, row.costTime);
        stored.totalCostTime = std::max(stored.totalCostTime, row.totalCostTime);
        stored.costMem = std::max(stored.costMem, row.costMem);
        stored.totalCostMem = std::max(stored.totalCostMem, row.totalCostMem);
        stored.totalCount = std::max(stored.totalCount, row.totalCount);
        ++stored.reportTimes;
    }
}

// Works in a chain: ignore list, then summary, then merge and upload. Each path calls done once,
// either at the failed download or when the summary upload ends. The rows and done are captured by
// value because the downloads may finish after this function has returned.
void RunMerge(const std::vector<std::string>& rows, ReportCallback done) {
    SharedSummary::Download(WebGLLuaProfile::kIgnorePrefix, [rows, done](bool success, const std::string& ignored) {
        SharedLists& shared = GetShared();
        // Cleared before the result is checked, so a failed download leaves the ignore set empty,
        // while recordList still holds the previous merge.
        shared.ignoreSet.Clear();
        if (!success) {
            return done(false, "下载忽略记录失败，" + ignored);
        }
        SharedSummary::ReadIgnoreList(ignored, shared.ignoreSet);
        SharedSummary::Download(WebGLLuaProfile::kSummaryPrefix, [rows, done](bool success, const std::string& stored) {
            SharedLists& shared = GetShared();
            // The service's answer is read even when the download failed; only then is the merge given up.
            shared.recordList = WebGLLuaProfile::ReadSummary(stored);
            if (!success) {
                return done(false, "下载汇总记录失败，" + stored);
            }
            MergeRows(shared.recordList, WebGLLuaProfile::ReadRows(rows));
            // Comes after MergeRows so that the fresh rows pass through the ignore list as well,
            // and before the uploads so that they store its result.
            SharedSummary::ApplyIgnoreList(
                shared.recordList, shared.ignoreSet,
                [](const WebGLLuaProfile::LuaRecordItem& record) -> const std::string& { return record.name; },
                [](const WebGLLuaProfile::LuaRecordItem& record) -> std::string_view { return record.tag; });
            SharedSummary::Upload(WebGLLuaProfile::kSummaryPrefix, WebGLLuaProfile::WriteSummary(shared.recordList),
                                  [done](bool success, const std::string& info) {
                                      done(success, success ? info : "合并汇总记录失败，" + info);
                                  });
            // Started without waiting for the summary upload. Its callback is null, so its outcome
            // does not reach done.
            SharedSummary::Upload(WebGLLuaProfile::kIgnorePrefix,
                                  SharedSummary::WriteIgnoreList(kIgnoreHeader, shared.ignoreSet), nullptr);
        });
    });
}

// Copies each line, so the result does not depend on the caller's text staying alive. A final line
// break yields one more, empty line: "a\nb\n" gives three.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (const std::string_view line : Split(text, '\n')) {
        lines.emplace_back(line);
    }
    return lines;
}

std::string WriteTable(std::string_view header, const std::vector<std::string>& lines) {
    std::string text(header);
    text += '\n';
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// Ties a button to the state it sets, the type it hands to the scripts and its two labels.
struct ModeButton {
    WebGLLuaProfile::State state;
    WebGLLuaProfile::LuaProfileType type;
    std::string_view runningLabel;
    std::string_view idleLabel;
};

using enum WebGLLuaProfile::State;
using enum WebGLLuaProfile::LuaProfileType;

/// In the order of the panel.
constexpr ModeButton kModes[] = {
    {.state = CPUProfiling, .type = CPU, .runningLabel = "结束Cpu", .idleLabel = "开始Cpu"},
    {.state = MemoryProfiling, .type = Memory, .runningLabel = "结束Mem", .idleLabel = "开始Mem"},
    {.state = SummaryProfiling, .type = Summary, .runningLabel = "结束监测", .idleLabel = "开始监测"},
};
// These are positions in kModes and in the label array of ModeLabel. Reordering one of the three
// means reordering the others.
constexpr size_t kCpuMode = 0;
constexpr size_t kMemoryMode = 1;
constexpr size_t kSummaryMode = 2;

}  // namespace

void WebGLLuaProfile::SetIsAutoLuaProfile(bool isCpu, bool isSummary, bool isMemory) {
    isAutoLuaCpuProfile = isCpu;
    isAutoLuaSummaryProfile = isSummary;
    isAutoLuaMemProfile = isMemory;
}

void WebGLLuaProfile::SetLuaAction(StartProfileLuaAction start, StopProfileLuaAction stop, GetProfileInfoAction info,
                                   CheckProfileIsNeedCompleteAction needComplete) {
    startProfileLuaAction = std::move(start);
    stopProfileLuaAction = std::move(stop);
    getProfileInfoAction = std::move(info);
    checkProfileIsNeedComplete = std::move(needComplete);
}

void WebGLLuaProfile::SetView(const Handle<GameObject>& buttonTemplate, const Handle<Text>& consoleText,
                              const Handle<Button>& listButton) {
    panel.SetView(buttonTemplate, consoleText, listButton);
}

// Only the first call builds the panel and starts an automatic mode. Later calls just show the
// panel again, with any running mode untouched. If several automatic flags are set, one mode
// starts: memory goes before CPU, and CPU before summary.
void WebGLLuaProfile::Start() {
    isOpen = true;
    if (panel.IsCreated()) {
        panel.SetVisible(true);
        return;
    }
    // Has to come before the automatic start, because ToggleMode writes to the labels created
    // here.
    CreateView();
    if (isAutoLuaMemProfile) {
        OnClickMemoryProfileBtn();
    } else if (isAutoLuaCpuProfile) {
        OnClickCpuProfileBtn();
    } else if (isAutoLuaSummaryProfile) {
        OnClickSummaryProfileBtn();
    }
}

void WebGLLuaProfile::CreateView() {
    panel.Begin();
    for (size_t mode = 0; mode < std::size(kModes); ++mode) {
        ModeLabel(mode) =
            panel.AddButton(std::string(kModes[mode].idleLabel), [profile = Handle<WebGLLuaProfile>(this), mode] {
                if (profile) {
                    profile->ToggleMode(mode);
                }
            });
    }
    panel.Finish();
}

Handle<Text>& WebGLLuaProfile::ModeLabel(size_t mode) {
    Handle<Text>* const labels[] = {&cpuProfileBtn, &memoryProfileBtn, &summaryProfileBtn};
    return *labels[mode];
}

void WebGLLuaProfile::Stop(ReportCallback callback) {
    isOpen = false;
    panel.SetVisible(false);
    if (callback) {
        callback(true, "");
    }
}

void WebGLLuaProfile::OnClickCpuProfileBtn() {
    ToggleMode(kCpuMode);
}

void WebGLLuaProfile::OnClickMemoryProfileBtn() {
    ToggleMode(kMemoryMode);
}

void WebGLLuaProfile::OnClickSummaryProfileBtn() {
    ToggleMode(kSummaryMode);
}

// Switches a mode on or off. With memory running, a click on CPU first has StopOtherModes report
// the memory profile and set the state to None, so the same click then starts CPU. A second click
// on CPU finds its own state, stops it and reports.
void WebGLLuaProfile::ToggleMode(size_t mode) {
    // Has to run before profileType changes below, since the report of the stopped mode is still
    // chosen by the old type.
    StopOtherModes(mode);
    const ModeButton& own = kModes[mode];
    if (state == own.state) {
        state = State::None;
        StopAndReport();
    } else if (state == State::None) {
        state = own.state;
        profileType = own.type;
        StartScriptProfile(own.type);
    }
    // Read after the state has changed, so the label shows the new situation: the running text
    // after a start, the idle text after a stop.
    SetLabel(ModeLabel(mode), std::string(state == own.state ? own.runningLabel : own.idleLabel));
}

void WebGLLuaProfile::StopOtherModes(size_t mode) {
    for (size_t other = 0; other < std::size(kModes); ++other) {
        if (other != mode && state == kModes[other].state) {
            state = State::None;
            SetLabel(ModeLabel(other), std::string(kModes[other].idleLabel));
            StopAndReport();
        }
    }
}

// The scripts receive the enum's number. Its order is CPU, Summary, Memory, which differs from the
// button order, so a mode index must not be passed here.
void WebGLLuaProfile::StartScriptProfile(LuaProfileType type) const {
    if (startProfileLuaAction) {
        startProfileLuaAction(ToUnderlying(type));
    }
}

std::string WebGLLuaProfile::StopScriptProfile() const {
    return stopProfileLuaAction ? stopProfileLuaAction() : std::string();
}

// Leaves state and profileType alone. ToggleMode and StopOtherModes set the state themselves,
// while Update relies on it staying so that the mode goes on.
void WebGLLuaProfile::StopAndReport() {
    const std::string text = StopScriptProfile();
    panel.SetConsole(std::string(kUploading));
    Report(text, [profile = Handle<WebGLLuaProfile>(this)](bool success, const std::string& info) {
        if (profile) {
            profile->panel.SetConsole(success ? "上传成功" : Format("上传失败，原因：{0}", info));
        }
    });
}

void WebGLLuaProfile::Report(const std::string& text, ReportCallback callback) {
    switch (profileType) {
        case LuaProfileType::CPU:
            // The counter gives each CPU trace of this profile its own name, ending in
            // _luacpu0.json, then _luacpu1.json. The summary and memory names carry no counter.
            WebGLProfiles::UploadReport("{0}_luacpu" + std::to_string(fileCount++) + ".json", text, "application/json",
                                        std::move(callback));
            break;
        case LuaProfileType::Summary: {
            std::vector<std::string> lines = SplitLines(text);
            generateData.summaryCount = static_cast<int>(lines.size());
            // The table is built before the lines are moved into the callback below, which needs
            // them for the merge.
            const std::string table = WriteTable(
                "tag, name, costTime(ms), totalCostTime(ms), costMem(kb), totalCostMem(kb), totalCount", lines);
            WebGLProfiles::UploadReport(
                "{0}_luasummary.csv", table, "application/csv",
                [lines = std::move(lines), callback = std::move(callback)](bool success, const std::string& info) {
                    if (success) {
                        // The caller's callback now waits for the merge, so a failed merge is
                        // reported as a failure even though the table itself was uploaded. Without
                        // a good upload, nothing is merged.
                        MergeAllSummaryRecord(lines, callback);
                    } else {
                        callback(false, info);
                    }
                });
            break;
        }
        case LuaProfileType::Memory:
            WebGLProfiles::UploadReport("{0}_luamem.csv",
                                        WriteTable("tag, name, costMem(kb), totalCostmem(kb), selfCostMem(kb), "
                                                   "selfTotalCostmem(kb), totalCount",
                                                   SplitLines(text)),
                                        "application/csv", std::move(callback));
            break;
    }
}

void WebGLLuaProfile::Update() {
    if (!isOpen || state == State::None || SRPTime::GetFrameTime() <= nextCheckAutoReportTime) {
        return;
    }
    // Set before the scripts are asked, so a negative answer also waits out the interval. After a
    // check at 12.5 seconds, the next one needs a frame time above 13.5.
    nextCheckAutoReportTime = SRPTime::GetFrameTime() + kCheckIntervalSeconds;
    if (checkProfileIsNeedComplete && checkProfileIsNeedComplete()) {
        StopAndReport();
        // Restarting in the running mode, so that the next report reads what that mode returns.
        StartScriptProfile(profileType);
    }
}

void WebGLLuaProfile::OnEnterGameScene() {
    if (state == State::SummaryProfiling) {
        // The returned text is dropped on purpose of a fresh start: what was gathered before the
        // scene is not reported.
        StopScriptProfile();
        StartScriptProfile(profileType);
    }
}

// Reads the running profile through getProfileInfoAction instead of stopping it, so the mode goes
// on. The summary is captured by reference and has to live until the callback runs, and the
// callback must be set, as it is called without a check.
void WebGLLuaProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    if (state == State::None) {
        callback(true, "");
        return;
    }
    const std::string text = getProfileInfoAction ? getProfileInfoAction() : std::string();
    Report(text, [profile = Handle<WebGLLuaProfile>(this), &summary, callback = std::move(callback)](
                     bool success, const std::string& info) {
        if (profile) {
            profile->AnalyzeReport(summary);
        }
        callback(success, info);
    });
}

void WebGLLuaProfile::OnGameStop() {
    GetShared().merges.Reset();
}

void WebGLLuaProfile::AnalyzeReport(std::string& summary) const {
    // The heading is written for every mode, but the count of functions only for a summary.
    summary += "\n【LuaSummaryProfile】\n";
    if (profileType == LuaProfileType::Summary) {
        summary += Format("热点函数个数：{0}, \n", generateData.summaryCount);
    }
}

void WebGLLuaProfile::MergeAllSummaryRecord(std::vector<std::string> rows, ReportCallback callback) {
    if (rows.empty()) {
        callback(true, "");
        return;
    }
    // The rows move into the task because it may have to wait for an earlier merge. Running one at
    // a time matters: two overlapping merges could download the same summary, and the later upload
    // would then lose the rows of the earlier one.
    GetShared().merges.Run([rows = std::move(rows)](ReportCallback done) { RunMerge(rows, std::move(done)); },
                           std::move(callback));
}

std::string WebGLLuaProfile::WriteSummary(const std::vector<LuaRecordItem>& records) {
    std::string text(kSummaryHeader);
    text += '\n';
    for (const LuaRecordItem& record : records) {
        // ReadRecord finds the fields by position, so their order here has to match it, with
        // reportTimes last.
        text +=
            Format("{0},{1},{2},{3},{4},{5},{6},{7}\n", record.tag, record.name, record.costTime, record.totalCostTime,
                   record.costMem, record.totalCostMem, record.totalCount, record.reportTimes);
    }
    return text;
}

std::vector<WebGLLuaProfile::LuaRecordItem> WebGLLuaProfile::ReadSummary(std::string_view text) {
    std::vector<LuaRecordItem> records;
    // Unreadable rows are left out one by one and do not fail the read. As a merge uploads the
    // list built from here, such rows also vanish from the stored summary.
    for (const std::string_view row : SharedSummary::Rows(text)) {
        if (std::optional<LuaRecordItem> record = ReadRecord(row, true)) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

std::vector<WebGLLuaProfile::LuaRecordItem> WebGLLuaProfile::ReadRows(const std::vector<std::string>& rows) {
    std::vector<LuaRecordItem> records;
    for (const std::string& row : rows) {
        if (std::optional<LuaRecordItem> record = ReadRecord(row, false)) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

const std::vector<WebGLLuaProfile::LuaRecordItem>& WebGLLuaProfile::GetRecordList() {
    return GetShared().recordList;
}

const OrderedSet<std::string>& WebGLLuaProfile::GetIgnoreSet() {
    return GetShared().ignoreSet;
}

}  // namespace Lightfoot
