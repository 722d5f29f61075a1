/*
 * Follows log messages from the moment they are caught to the summary that clients share on the
 * service. The profile turns each message into a record; a report uploads the records as text,
 * then merges them into the stored CSV and drops them once that has succeeded. Rows that a tester
 * marks leave the summary and go to an ignore list. Commas become full-width ones and line breaks
 * become 【换行】, so that a record stays one row of the table. The last two tests call the reader,
 * writer and merge directly on plain values, without a client.
 */
#include "client/devtools/profiling/webgl_error_log_profile.h"

#include <gmock/gmock.h>

#include "client/devtools/profiling/shared_summary.h"
#include "client/shell/timing/srp_time.h"
#include "engine/platform/console.h"
#include "tests/client/devtools/profiling_fixture.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::Field;
using Record = WebGLErrorLogProfile::LogReportData;

// Both names must match what the profile builds under this fixture. A wrong one would read as an
// absent file, and the checks for an empty summary would pass for no reason.
constexpr std::string_view kSummaryFile = "alldevice_errorlog_summary_Android_pk42_tb_dev.csv";
constexpr std::string_view kIgnoreFile = "alldevice_errorlog_ignore_Android_pk42_tb_dev.csv";

constexpr std::string_view kStartup = R"(
    function fail() error("the quest table is broken") end
)";

class ErrorLogProfileTest : public ProfilingTest {
protected:
    void SetUp() override { StartProfiling(kStartup); }

    static WebGLErrorLogProfile& Profile() {
        return GetProfile<WebGLErrorLogProfile>(WebGLProfileType::WebGLErrorLogProfile);
    }

    /// Stops the window's item, which reports, and waits for the outcome on the console.
    void StopItem() {
        Tap("ErrorLog");
        // The wait ends on any state but Uploading, so it relies on the tap having entered that
        // state already.
        StepUntil([] { return Item("ErrorLog").state != ProfileState::Uploading; });
    }

    std::vector<Record> StoredSummary() const {
        return WebGLErrorLogProfile::ReadSummary(Stored(kSummaryFile).value_or(""));
    }
};

TEST_F(ErrorLogProfileTest, RecordsWhatTheLogDeliversInTheFormOfItsSource) {
    // As in a development build, which lets warnings through.
    Console::SetFilter(LogType::Log);
    // The two leading spaces are expected to be trimmed, and the commas in both the message and
    // the stack trace to be replaced.
    Log::Write(LogType::Error, "  the bag, the belt", "at Bag.Open, line 3");
    // The message carries a time stamp of its own, which the record must drop because it keeps the
    // time in a separate field.
    Log::Error("{0} stamped by our own logging", SRPTime::GetLogerTimeStr());
    Log::Warning("a warning");
    Log::Info("a plain line");
    Log::Write(LogType::Assert, "an assert");
    GetLua().GetFunction("fail").Call();
    Step();

    const std::vector<Record>& records = Profile().GetNewRecords();
    // Six entries are logged but four are kept: the plain line and the assert leave no record.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].logMsg, "the bag， the belt");
    EXPECT_EQ(records[0].stackTrace, "at Bag.Open， line 3");
    EXPECT_EQ(records[1].logMsg, "stamped by our own logging");
    EXPECT_EQ(records[1].stackTrace, "");
    EXPECT_EQ(records[2].logMsg, "a warning");
    // A script error keeps its first line as the message and its traceback as the stack trace.
    EXPECT_THAT(records[3].logMsg, testing::StartsWith("[Lua报错] "));
    EXPECT_THAT(records[3].logMsg, testing::EndsWith("the quest table is broken"));
    EXPECT_THAT(records[3].stackTrace, testing::HasSubstr("lib/startup.lua:3: in function"));
    // No frame passes between the first entry and the last, so both bear the same time.
    EXPECT_EQ(records[3].timeStr, records[0].timeStr);

    StopItem();
    EXPECT_EQ(Console(), "ErrorLog上传成功");
    const std::vector<std::string> lines = Lines(Stored("sample_errorlog.txt").value());
    // The traceback keeps its own line breaks in the text report.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_THAT(lines[0], testing::EndsWith(" the bag， the belt stackTrace: at Bag.Open， line 3"));
    EXPECT_THAT(lines[1], testing::EndsWith(" stamped by our own logging"));
    EXPECT_EQ(Profile().GetGenerateData().summaryCount, 1);
    EXPECT_TRUE(Profile().GetNewRecords().empty()) << "merged records are dropped";
}

TEST_F(ErrorLogProfileTest, TheSameMultiLineErrorOfTwoClientsSharesOneRowUntilItIsIgnored) {
    const auto logAndReport = [&] {
        // The doubled backslash leaves \n for Lua to turn into a real line break, so the message
        // spans two lines.
        Run("print_error('the shop failed\\nwhile opening')");
        Step();
        StopItem();
        EXPECT_EQ(Console(), "ErrorLog上传成功");
    };
    logAndReport();
    EXPECT_THAT(StoredSummary(), ElementsAre(Field(&Record::reportTimes, 1)));
    // The second client starts with no records of its own, so a count of 2 can only come from
    // merging with the stored row.
    ASSERT_TRUE(RestartClient());
    Click(Child("Toggle"));
    logAndReport();
    const std::vector<Record> shared = StoredSummary();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].logMsg, "the shop failed【换行】while opening");
    EXPECT_EQ(shared[0].reportTimes, 2);

    // A tester marks the row on the service.
    std::vector<Record> marked = shared;
    // The mark goes in front of the time and the message stays as it was, since that is the text
    // later errors are matched by.
    marked[0].timeStr = "【ignore】" + marked[0].timeStr;
    EXPECT_TRUE(Await([&](ReportCallback done) {
                    SharedSummary::Upload(WebGLErrorLogProfile::kSummaryPrefix,
                                          WebGLErrorLogProfile::WriteSummary(marked), done);
                }).success);
    // The report before this stopped the item, so it has to be started again before it can catch
    // another error.
    Tap("ErrorLog");
    logAndReport();
    EXPECT_TRUE(StoredSummary().empty());
    // The ignore list goes up after the summary, with no answer awaited, so it may still be on its way.
    const std::string ignoreList = "ignoreMessage\nthe shop failed【换行】while opening\n";
    StepUntil([&] { return Stored(kIgnoreFile) == ignoreList; });
    EXPECT_EQ(Stored(kIgnoreFile), ignoreList);
    Tap("ErrorLog");
    logAndReport();
    EXPECT_TRUE(StoredSummary().empty()) << "an ignored message gains no row again";
}

TEST_F(ErrorLogProfileTest, AFailedMergeKeepsItsRecordsAndARetryCountsThemOnce) {
    Log::Error("the map is missing");
    Log::Error("the map is missing");
    Step();
    // The summary and its ignore list go up together.
    server.AddFault({.kind = Serve::FaultKind::Refuse, .path = "/profile/report", .nth = 2, .count = 2, .status = 500});
    std::optional<Outcome> first;
    Profile().ReportLog([&](bool success, const std::string& info) { first = Outcome{success, info}; });
    // Logged while the transfers run: left for the next report.
    Log::Error("the door is stuck");
    StepUntil([&] { return first.has_value(); });
    EXPECT_FALSE(first->success);
    EXPECT_THAT(first->info, testing::StartsWith("合并汇总记录失败，"));
    // The two records of the failed report are still there, along with the one logged meanwhile.
    EXPECT_EQ(Profile().GetNewRecords().size(), 3u);

    EXPECT_TRUE(Await([](ReportCallback done) { Profile().ReportLog(done); }).success);
    EXPECT_TRUE(Profile().GetNewRecords().empty());
    const std::vector<Record> shared = StoredSummary();
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].logMsg, "the map is missing");
    // Two, not four: the refused upload stored nothing, so the retry counts both records for the
    // first time.
    EXPECT_EQ(shared[0].reportTimes, 2);
    EXPECT_EQ(shared[1].reportTimes, 1);
}

TEST_F(ErrorLogProfileTest, ReportsThatOverlapRunInTurnAndStartingTwiceListensOnce) {
    // The fixture has already started the profile. A second listener would record the next error
    // twice.
    Profile().Start();
    Log::Error("heard once");
    Step();
    ASSERT_EQ(Profile().GetNewRecords().size(), 1u);

    std::vector<std::string> order;
    // The callbacks write to these locals while the engine steps, so the test waits for both
    // answers before it leaves the scope.
    std::string summary;
    Profile().ReportLog([&](bool success, const std::string&) { order.push_back(Format("report {0}", success)); });
    Profile().GenerateReport(
        summary, [&](bool success, const std::string&) { order.push_back(Format("summary {0}", success)); });
    StepUntil([&] { return order.size() == 2; });
    EXPECT_THAT(order, ElementsAre("report True", "summary True"));
    EXPECT_EQ(StoredSummary().front().reportTimes, 1) << "the second report had nothing left to merge";
    // The first report has dropped its record by now, yet the summary still says one message, so
    // its count does not come from the records waiting to be merged.
    EXPECT_EQ(summary, "\n【ErrorLog】\n日志数: 1,  Lua报错：0, \n");
    EXPECT_EQ(Uploads("sample_errorlog.txt").size(), 1u);
}

TEST_F(ErrorLogProfileTest, KeepsTenThousandMessagesAndTakesHostConsoleErrors) {
    WebGLErrorLogProfile& profile = Profile();
    profile.ConsoleErrorLog("the page, failed");
    // The console error took the first place, so the loop starts at 1 and fills the list to
    // exactly kMaxRecordCount.
    for (int message = 1; message < WebGLErrorLogProfile::kMaxRecordCount; ++message) {
        profile.OnLogCallback(LogType::Warning, "a warning", "");
    }
    // At the limit the new message is turned away and the oldest is kept, so front() is still the
    // console error.
    profile.OnLogCallback(LogType::Error, "message 10001", "");
    EXPECT_EQ(profile.GetCount(), WebGLErrorLogProfile::kMaxRecordCount);
    EXPECT_EQ(profile.GetNewRecords().front().logMsg, "the page， failed");
    EXPECT_EQ(profile.GetNewRecords().front().stackTrace, "[Console.JS]");
    EXPECT_EQ(profile.GetNewRecords().back().logMsg, "a warning");
}

TEST(ErrorLogSummaryTest, ReadsTheSharedFileAsItsWriterWritesIt) {
    const std::vector<Record> records = {
        {.timeStr = "【1:2:3.4-5】", .logMsg = "a\nb", .stackTrace = "c\rd", .reportTimes = 7},
        {.timeStr = "t", .logMsg = "m", .stackTrace = "", .reportTimes = 0},
    };
    const std::string text = WebGLErrorLogProfile::WriteSummary(records);
    EXPECT_EQ(text, "time,message,stacktrace,reportTimes\n【1:2:3.4-5】,a【换行】b,c【换行】d,7\nt,m,,0\n");
    // A count that is no number counts as none; white space around one does not spoil it.
    const std::vector<Record> read =
        WebGLErrorLogProfile::ReadSummary(text + "x,y\nt2,m2,s2, 4\r\nt3,m3,s3,many\nt4,m4,s4\n");
    // Two rows come from the writer and three from the added text; "x,y" has too few columns and
    // is skipped. A row with three columns is kept with a count of 0.
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[0].logMsg, "a【换行】b");
    EXPECT_EQ(read[0].reportTimes, 7);
    EXPECT_EQ(read[2].reportTimes, 4);
    EXPECT_EQ(read[3].reportTimes, 0);
    EXPECT_EQ(read[4].reportTimes, 0);
}

TEST(ErrorLogSummaryTest, ANewMessageCountsOnEveryStoredRowOfItAndOnceStoredForItsBatch) {
    std::vector<Record> history = {
        {.timeStr = "t1", .logMsg = "a【换行】b", .reportTimes = 1},
        {.timeStr = "t2", .logMsg = "c", .reportTimes = 5},
        {.timeStr = "t3", .logMsg = "a【换行】b", .reportTimes = 2},
    };
    const std::vector<Record> fresh = {
        {.timeStr = "n1", .logMsg = "a\nb", .reportTimes = 1},
        {.timeStr = "n2", .logMsg = "d\r\ne", .stackTrace = "s", .reportTimes = 1},
        {.timeStr = "n3", .logMsg = "d\r\ne", .reportTimes = 1},
    };
    OrderedSet<std::string> ignoreSet;
    // The new messages hold raw line breaks and the stored ones 【换行】, so they must be converted
    // before they are compared. The first then raises both matching rows, from 1 to 2 and from 2
    // to 3.
    WebGLErrorLogProfile::MergeRecords(history, fresh, ignoreSet);
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[0].reportTimes, 2);
    EXPECT_EQ(history[1].reportTimes, 5);
    EXPECT_EQ(history[2].reportTimes, 3);
    // The first "d" record adds a row with its own time, and the second only raises that row to 2.
    // \r and \n are replaced one by one, which gives two marks.
    EXPECT_EQ(history[3].timeStr, "n2");
    EXPECT_EQ(history[3].logMsg, "d【换行】【换行】e");
    EXPECT_EQ(history[3].reportTimes, 2);
}

}  // namespace
}  // namespace Lightfoot
