/*
 * Drives the Lua profiling panel through its buttons against a scripted profiler, then checks what
 * gets uploaded. The fixture loads global Lua functions that log each start in a table and return
 * canned text for the running mode, so expected files can be written out exactly. Opening the
 * panel already starts the summary mode, so the panel tests begin with one start logged. Stopping
 * a mode uploads its text, and a stopped summary is also merged into a file shared between runs.
 * The last test checks the row parser alone, without the panel.
 */
#include "client/devtools/profiling/webgl_lua_profile.h"

#include <gmock/gmock.h>

#include "client/devtools/profiling/shared_summary.h"
#include "tests/client/devtools/profiling_fixture.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using Row = WebGLLuaProfile::LuaRecordItem;

// Written out in full, while PutSummary passes a prefix and leaves the rest of the name to
// SharedSummary; a change in how names are built makes the lookups by these constants fail.
constexpr std::string_view kSummaryFile = "alldevice_lua_summary_Android_pk42_tb_dev.csv";
constexpr std::string_view kIgnoreFile = "alldevice_lua_ignore_Android_pk42_tb_dev.csv";

/// The scripts' profiler: each stop returns the text of the mode that it was started in.
constexpr std::string_view kStartup = R"(
    started = {}
    needComplete = false
    summaryText = "ui,Shop.Open,1,2,3,4,5\n"
    local texts = { [0] = '{"traceEvents": []}', [2] = "ui,Shop.Open,8,9,10,11,12" }
    local running
    function StartLuaProfile(type) running = type; table.insert(started, type) end
    function StopLuaProfile() return running == 1 and summaryText or texts[running] end
    function GetLuaProfileInfo() return StopLuaProfile() end
    function CheckProfileIsNeedComplete() return needComplete end
)";

class LuaProfileTest : public ProfilingTest {
protected:
    /// With the scripts read from bundles, the panel starts the summary mode when it first opens.
    void SetUp() override {
        // The scripts must be loaded before the tap, because opening the panel calls
        // StartLuaProfile at once.
        StartProfiling(kStartup);
        Tap("LuaProfile");
    }

    static WebGLLuaProfile& Profile() { return GetProfile<WebGLLuaProfile>(WebGLProfileType::WebGLLuaProfile); }

    /// The types that the scripts' profiler was started with, in order.
    std::string Started() { return Eval<std::string>("table.concat(started, ',')"); }

    // Seeds the shared file as if earlier runs had reported, and waits until the upload is done. A
    // failed ASSERT leaves just this helper, not the calling test.
    void PutSummary(const std::vector<Row>& records) {
        ASSERT_TRUE(Await([&](ReportCallback done) {
                        SharedSummary::Upload(WebGLLuaProfile::kSummaryPrefix, WebGLLuaProfile::WriteSummary(records),
                                              done);
                    }).success);
    }
};

TEST_F(LuaProfileTest, ThePanelFollowsItsItemButtonAndEachModeUploadsItsOwnFile) {
    std::vector<std::string> labels = Labels();
    const auto item = std::ranges::find(labels, "关闭LuaProfile");
    ASSERT_NE(item, labels.end());
    EXPECT_THAT(std::vector(item + 1, item + 4), ElementsAre("开始Cpu", "开始Mem", "结束监测"));

    TapLabel("开始Cpu");
    EXPECT_EQ(Profile().GetState(), WebGLLuaProfile::State::CPUProfiling);
    // Pressing memory while the CPU mode runs reports it and starts the memory mode.
    TapLabel("开始Mem");
    EXPECT_EQ(Profile().GetState(), WebGLLuaProfile::State::MemoryProfiling);
    // The state changes with the tap, but the upload finishes in later steps, so the file has to
    // be waited for.
    StepUntil([&] { return Stored("sample_luacpu0.json").has_value(); });
    EXPECT_EQ(Stored("sample_luacpu0.json"), R"({"traceEvents": []})");
    EXPECT_EQ(Uploads("sample_luacpu0.json").front().form.front().contentType, "application/json");
    TapLabel("结束Mem");
    StepUntil([&] { return Stored("sample_luamem.csv").has_value(); });
    EXPECT_EQ(Profile().GetState(), WebGLLuaProfile::State::None);
    // The canned memory text has no header and no final newline; both are added on upload.
    EXPECT_EQ(Stored("sample_luamem.csv"),
              "tag, name, costMem(kb), totalCostmem(kb), selfCostMem(kb), selfTotalCostmem(kb), totalCount\n"
              "ui,Shop.Open,8,9,10,11,12\n");
    // CPU captures are numbered, so this second one is stored under index 1 and leaves the first
    // in place.
    TapLabel("开始Cpu");
    TapLabel("结束Cpu");
    StepUntil([&] { return Stored("sample_luacpu1.json").has_value(); });
    // Type 1 is the summary started in SetUp, 0 is CPU and 2 is memory.
    EXPECT_EQ(Started(), "1,0,2,0");

    // Closing the panel hides it and leaves a running mode on.
    TapLabel("开始Cpu");
    Tap("LuaProfile");
    labels = Labels();
    EXPECT_EQ(std::ranges::count(labels, "结束Cpu"), 0);
    EXPECT_EQ(Profile().GetState(), WebGLLuaProfile::State::CPUProfiling);
}

TEST_F(LuaProfileTest, SummaryRowsMergeByMaximumIntoTheSharedSummary) {
    // Figures merge field by field with the canned row 1,2,3,4,5: costTime is max(2, 1) = 2,
    // totalCostMem max(9, 4) = 9, totalCount max(4, 5) = 5. reportTimes is not a maximum but goes
    // up by one, 7 to 8. The mark in the second row's tag moves its name to the ignore file and
    // takes the row out of the summary.
    PutSummary({{.tag = "ui",
                 .name = "Shop.Open",
                 .costTime = 2,
                 .totalCostTime = 1,
                 .costMem = 3,
                 .totalCostMem = 9,
                 .totalCount = 4,
                 .reportTimes = 7},
                {.tag = "【ignore】net", .name = "Net.Poll", .reportTimes = 3}});
    TapLabel("结束监测");
    WaitForConsole("上传成功");
    // The canned summary already ends in a newline and one more is added, hence the blank line.
    EXPECT_EQ(Stored("sample_luasummary.csv"),
              "tag, name, costTime(ms), totalCostTime(ms), costMem(kb), totalCostMem(kb), totalCount\n"
              "ui,Shop.Open,1,2,3,4,5\n\n");
    EXPECT_EQ(Profile().GetGenerateData().summaryCount, 2);
    EXPECT_EQ(Stored(kSummaryFile),
              "tag, name, costTime(ms), totalCostTime(ms), costMem, totalCostMem(ms), "
              "totalCount, reportTimes\nui,Shop.Open,2,2,3,9,5,8\n");
    EXPECT_EQ(Stored(kIgnoreFile), "ignoreFunction\nNet.Poll\n");

    // Rows of an ignored name are dropped at every later merge; a bad number drops its row.
    Run(R"(summaryText = "net,Net.Poll,1,1,1,1,1\nui,Bag.Sort,1,2,x,4,5\nui,Bag.Fill, 6 ,7,8,9,10\r")");
    TapLabel("开始监测");
    TapLabel("结束监测");
    WaitForConsole("上传成功");
    // Net.Poll is ignored and Bag.Sort has x for a number, so both are missing. Bag.Fill is kept
    // despite the spaces around 6 and the trailing carriage return, and starts at one report.
    // Shop.Open was not in this run and keeps its 8.
    EXPECT_EQ(Stored(kSummaryFile),
              "tag, name, costTime(ms), totalCostTime(ms), costMem, totalCostMem(ms), "
              "totalCount, reportTimes\nui,Shop.Open,2,2,3,9,5,8\nui,Bag.Fill,6,7,8,9,10,1\n");
}

TEST_F(LuaProfileTest, ACompletionThatTheScriptsAskForRestartsTheRunningMode) {
    Run("needComplete = true");
    Step(2, 600ms);
    // Cleared before stepping on, since a flag left set would restart the mode again and spoil the
    // counts below.
    Run("needComplete = false");
    StepUntil([&] { return Uploads("sample_luasummary.csv").size() == 1; });
    EXPECT_EQ(Started(), "1,1");
    EXPECT_EQ(Profile().GetState(), WebGLLuaProfile::State::SummaryProfiling);
    EXPECT_THAT(Labels(), testing::Contains("结束监测"));

    // The scripts are not asked while the panel is closed; the summary still starts again with the game scene.
    Tap("LuaProfile");
    Run("needComplete = true");
    Step(3, 600ms);
    EXPECT_EQ(Started(), "1,1");
    Run("WebGLGameEngineEvent.OnExcute('LoginStep_EnterGameScene')");
    EXPECT_EQ(Started(), "1,1,1");
    EXPECT_EQ(Uploads("sample_luasummary.csv").size(), 1u) << "what the restart stops is dropped";

    std::string summary;
    EXPECT_TRUE(Await([&](ReportCallback done) { Profile().GenerateReport(summary, done); }).success);
    EXPECT_EQ(summary, "\n【LuaSummaryProfile】\n热点函数个数：2, \n");
}

TEST_F(LuaProfileTest, AMissingServiceOrScriptIsNoFailureButAnotherDownloadErrorIs) {
    TapLabel("开始Cpu");
    // Let the summary that the CPU tap stopped finish uploading before its stop function is taken
    // away.
    StepUntil([&] { return Stored("sample_luasummary.csv").has_value(); });
    Run("StopLuaProfile = nil");
    TapLabel("结束Cpu");
    WaitForConsole("上传成功");
    // An empty string differs from no value here: the file was uploaded, with nothing in it.
    EXPECT_EQ(Stored("sample_luacpu0.json"), "");

    // An ignore file that does not exist yet lets a merge succeed, as in the merge test above; a
    // 500 reply must end it with an error instead.
    server.AddFault({.kind = Serve::FaultKind::Refuse, .path = "/json/alldevice_lua_ignore", .status = 500});
    const Outcome failed =
        Await([](ReportCallback done) { WebGLLuaProfile::MergeAllSummaryRecord({"ui,Shop.Open,1,2,3,4,5"}, done); });
    EXPECT_FALSE(failed.success);
    EXPECT_THAT(failed.info, testing::StartsWith("下载忽略记录失败，"));
}

TEST_F(LuaProfileTest, TheSamplesProfilerAnswersInTheFormsOfItsModes) {
    Run(ReadTextFile(GetProjectPath("sample/lua/lib/client_hooks.lua")).value());
    Run("function Spend() return 1 end");
    for (const int type : {1, 2}) {
        Run(Format("StartLuaProfile({0}); for i = 1, 3 do Spend() end", type));
        const std::vector<Row> rows = WebGLLuaProfile::ReadRows(Lines(Eval<std::string>("StopLuaProfile()")));
        // Spend is the function called three times. The fixture's canned rows have counts of 5 and
        // 12, so a match shows that the sample's functions have replaced them.
        const auto spend = std::ranges::find_if(rows, [](const Row& row) { return row.totalCount == 3; });
        ASSERT_NE(spend, rows.end()) << type;
        EXPECT_THAT(spend->name, testing::StartsWith(spend->tag + ":"));
    }
    Run("StartLuaProfile(0); Spend()");
    EXPECT_THAT(Eval<std::string>("GetLuaProfileInfo()"), testing::StartsWith(R"({"traceEvents":[)"));
    EXPECT_FALSE(Eval<bool>("CheckProfileIsNeedComplete()"));
    Run("StopLuaProfile()");
}

TEST(LuaSummaryTest, ReadsTheSharedFileAsItsWriterWritesIt) {
    const std::vector<Row> records = {
        {.tag = "ui",
         .name = "A",
         .costTime = -1,
         .totalCostTime = 2,
         .costMem = 3,
         .totalCostMem = 4,
         .totalCount = 2147483647,
         .reportTimes = 9},
    };
    const std::string text = WebGLLuaProfile::WriteSummary(records);
    // B lacks the eighth field and is kept with reportTimes 0. C has a word there, D's count is
    // one above the largest 32-bit int, and the last row is too short, so those three are dropped.
    // The written text must end in a newline, or B would run into A's row.
    const std::vector<Row> read = WebGLLuaProfile::ReadSummary(
        text + "ui,B,1,2,3,4,5\nui,C,1,2,3,4,5,many\nui,D,1,2,3,4,2147483648,1\nshort,1,2\n");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].costTime, -1);
    EXPECT_EQ(read[0].totalCount, 2147483647);
    EXPECT_EQ(read[0].reportTimes, 9);
    EXPECT_EQ(read[1].name, "B");
    EXPECT_EQ(read[1].reportTimes, 0);
}

}  // namespace
}  // namespace Lightfoot
