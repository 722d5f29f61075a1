/*
 * Collects log messages as records and, for a report, sends them through a chain of asynchronous
 * steps. ReportLog queues the run, ReportRecords uploads the text, and MergeAllSummaryRecord
 * downloads the ignore list and the shared summary, merges the records in and uploads both.
 * Records leave newRecordList only after the summary upload has succeeded, so a failed step leaves
 * them for the next run. The chain knows its records as the first reportedCount of the list, which
 * holds because new ones are appended and runs follow one another. Its callbacks hold a handle, as
 * the profile may be gone by then.
 */
#include "client/devtools/profiling/webgl_error_log_profile.h"

#include <unordered_map>

#include "base/format.h"
#include "base/strings.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/text/text_utilities.h"
#include "client/shell/timing/srp_time.h"
#include "engine/platform/console.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kTraceback = "stack traceback:";
/// How the shared files write a line break, which would end their row.
constexpr std::string_view kLineBreak = "【换行】";
/// What the script error logger puts in its lines.
constexpr std::string_view kLuaErrorMark = "[Lua报错]";
constexpr std::string_view kHostConsoleTrace = "[Console.JS]";
constexpr std::string_view kSummaryHeader = "time,message,stacktrace,reportTimes";
constexpr std::string_view kIgnoreHeader = "ignoreMessage";
constexpr size_t kMinSummaryFields = 3;
constexpr size_t kReportTimesField = 3;

bool IsRecorded(LogType type) {
    return type == LogType::Error || type == LogType::Warning || type == LogType::Exception;
}

/// Rows end at a line break, and columns at a comma.
std::string WithoutCommas(std::string_view text) {
    return Replace(text, ",", "，");
}

/// Appends the text with each line break written as the shared files write it, in one pass.
void AppendMarked(std::string& out, std::string_view text) {
    // A carriage return followed by a line feed gives two marks, as each character counts as a
    // break.
    for (size_t start = 0;;) {
        const size_t lineBreak = text.find_first_of("\r\n", start);
        // For the last piece lineBreak is npos and the length is huge, which substr cuts to what
        // is left.
        out.append(text.substr(start, lineBreak - start));
        if (lineBreak == std::string_view::npos) {
            return;
        }
        out.append(kLineBreak);
        start = lineBreak + 1;
    }
}

std::string WithMarkedLineBreaks(std::string_view text) {
    std::string marked;
    marked.reserve(text.size());
    AppendMarked(marked, text);
    return marked;
}

std::string WithoutLineBreaks(std::string_view text) {
    return Replace(Replace(text, "\n", ""), "\r", "");
}

}  // namespace

WebGLErrorLogProfile::~WebGLErrorLogProfile() {
    if (isSubscribed) {
        Console::OnMessage().Remove(this, &WebGLErrorLogProfile::OnLogCallback);
    }
}

void WebGLErrorLogProfile::Start() {
    isOpen = true;
    // A verification run starts this again from its end, whether or not the tester had stopped it.
    if (!isSubscribed) {
        Console::OnMessage().Add(this, &WebGLErrorLogProfile::OnLogCallback);
        isSubscribed = true;
    }
}

void WebGLErrorLogProfile::Stop(ReportCallback callback) {
    // The check lets Stop run twice or without a Start; it then only reports.
    if (isSubscribed) {
        Console::OnMessage().Remove(this, &WebGLErrorLogProfile::OnLogCallback);
        isSubscribed = false;
    }
    ReportLog(std::move(callback));
}

void WebGLErrorLogProfile::ConsoleErrorLog(std::string_view message) {
    if (isOpen) {
        OnLogCallback(LogType::Error, std::string(message), std::string(kHostConsoleTrace));
    }
}

void WebGLErrorLogProfile::OnLogCallback(LogType type, const std::string& condition, const std::string& stackTrace) {
    // The count includes reported records and is not lowered by a merge, so after 10000 records
    // the profile takes no more, even with an empty list.
    if (count >= kMaxRecordCount || !IsRecorded(type)) {
        return;
    }
    Record(condition, stackTrace);
}

void WebGLErrorLogProfile::Record(std::string_view condition, std::string_view engineTrace) {
    LogReportData record{.timeStr = SRPTime::GetLogerTimeStr(), .reportTimes = 1};
    std::string message = WithoutCommas(condition);
    std::string stackTrace;
    if (message.starts_with(record.timeStr)) {
        // Written through our own logging, which stamps the line and has no stack trace worth keeping.
        message = std::string(TrimStart(Replace(message, record.timeStr, "")));
    } else {
        message = std::string(TrimStart(message));
        if (isUseStackTrace && !engineTrace.empty()) {
            stackTrace = WithoutCommas(engineTrace);
        }
    }
    if (const size_t traceback = message.find(kTraceback); traceback != std::string::npos) {
        std::string_view scriptTrace = std::string_view(message).substr(traceback + kTraceback.size());
        // Only the text up to a second marker is kept: "x stack traceback:A stack traceback:B"
        // gives the message "x " and the script trace "A ", with the engine's trace, if kept,
        // appended.
        scriptTrace = scriptTrace.substr(0, scriptTrace.find(kTraceback));
        record.stackTrace = std::string(scriptTrace) + stackTrace;
        // Line breaks are removed here, whereas a message without a marker keeps them until the
        // merge marks them.
        record.logMsg = WithoutLineBreaks(std::string_view(message).substr(0, traceback));
    } else {
        record.logMsg = std::move(message);
        record.stackTrace = std::move(stackTrace);
    }
    newRecordList.push_back(std::move(record));
    ++count;
}

void WebGLErrorLogProfile::ReportLog(ReportCallback callback) {
    reports.Run(
        [profile = Handle<WebGLErrorLogProfile>(this)](ReportCallback done) {
            // Each path has to lead to done, also when the profile is gone, because the next
            // queued report waits for it.
            if (profile) {
                profile->ReportRecords(std::move(done));
            } else {
                done(true, "");
            }
        },
        std::move(callback));
}

void WebGLErrorLogProfile::ReportRecords(ReportCallback done) {
    // Messages logged while the transfers run wait for the next report.
    const size_t reportedCount = newRecordList.size();
    // With nothing to send the report succeeds at once, and summaryCount keeps the value of the
    // report before.
    if (reportedCount == 0) {
        done(true, "");
        return;
    }
    std::string text;
    for (size_t index = 0; index < reportedCount; ++index) {
        const LogReportData& record = newRecordList[index];
        text += record.stackTrace.empty()
                    ? Format("{0} {1}\n", record.timeStr, record.logMsg)
                    : Format("{0} {1} stackTrace: {2}\n", record.timeStr, record.logMsg, record.stackTrace);
    }
    // Counts the marks in the finished text, so one inside a stack trace counts as well.
    generateData.summaryCount = StringUtiltiy::GetMatchStrCount(text, kLuaErrorMark);
    WebGLProfiles::UploadReport("{0}_errorlog.txt", text, "application/txt",
                                [profile = Handle<WebGLErrorLogProfile>(this), reportedCount, done = std::move(done)](
                                    bool success, const std::string& info) {
                                    // Without a stored text report no merge is tried; the records
                                    // stay and go out again with the next report.
                                    if (success && profile) {
                                        profile->MergeAllSummaryRecord(reportedCount, done);
                                    } else {
                                        done(success, info);
                                    }
                                });
}

void WebGLErrorLogProfile::MergeAllSummaryRecord(size_t reportedCount, ReportCallback done) {
    const Handle<WebGLErrorLogProfile> self(this);
    SharedSummary::Download(kIgnorePrefix, [self, reportedCount, done](bool success, const std::string& ignored) {
        if (!self) {
            return done(false, "");
        }
        self->ignoreSet.Clear();
        if (!success) {
            return done(false, "下载忽略记录失败，" + ignored);
        }
        SharedSummary::ReadIgnoreList(ignored, self->ignoreSet);
        SharedSummary::Download(kSummaryPrefix, [self, reportedCount, done](bool success, const std::string& stored) {
            if (!self) {
                return done(false, "");
            }
            self->historyRecordList.clear();
            if (!success) {
                return done(false, "下载汇总记录失败，" + stored);
            }
            self->historyRecordList = ReadSummary(stored);
            // The span is taken only now, as messages logged during the downloads may have moved
            // the list's storage.
            MergeRecords(self->historyRecordList, std::span(self->newRecordList).first(reportedCount), self->ignoreSet);
            SharedSummary::Upload(kSummaryPrefix, WriteSummary(self->historyRecordList),
                                  [self, reportedCount, done](bool success, const std::string& info) {
                                      if (!success) {
                                          return done(false, "合并汇总记录失败，" + info);
                                      }
                                      if (self) {
                                          auto& records = self->newRecordList;
                                          // With 5 records reported and 2 logged during the
                                          // transfers, the first 5 go and the 2 wait for the next
                                          // report.
                                          records.erase(records.begin(),
                                                        records.begin() + static_cast<std::ptrdiff_t>(reportedCount));
                                      }
                                      done(true, info);
                                  });
            // Written from the set as MergeRecords left it, which may have gained entries. Its
            // result is not waited for: the report's outcome is that of the summary upload.
            SharedSummary::Upload(kIgnorePrefix, SharedSummary::WriteIgnoreList(kIgnoreHeader, self->ignoreSet),
                                  nullptr);
        });
    });
}

void WebGLErrorLogProfile::MergeRecords(std::vector<LogReportData>& history, std::span<const LogReportData> newRecords,
                                        OrderedSet<std::string>& ignoreSet) {
    // Views of the stored messages, which stay put since room for every new one is made first. A message stored
    // more than once chains its later records to its first.
    constexpr size_t kEndOfChain = SIZE_MAX;
    history.reserve(history.size() + newRecords.size());
    std::unordered_map<std::string_view, size_t> firstOfMessage;
    firstOfMessage.reserve(history.capacity());
    std::vector<size_t> nextOfMessage(history.size(), kEndOfChain);
    std::vector<size_t> lastOfMessage(history.size());
    for (size_t index = 0; index < history.size(); ++index) {
        // Stored rows A, B, A map A to 0 and B to 1 and chain row 2 behind row 0, so a new A
        // raises rows 0 and 2. Only the slots of first rows are used in lastOfMessage.
        const auto [found, isNew] = firstOfMessage.try_emplace(history[index].logMsg, index);
        if (!isNew) {
            nextOfMessage[lastOfMessage[found->second]] = index;
        }
        lastOfMessage[found->second] = index;
    }
    for (const LogReportData& newRecord : newRecords) {
        // The record itself stays as it is, for the text report and for a retry.
        std::string message = WithMarkedLineBreaks(newRecord.logMsg);
        // Stored messages carry the marks already, so a lookup with the raw text would miss them
        // and add a duplicate row.
        if (const auto found = firstOfMessage.find(message); found != firstOfMessage.end()) {
            // A row added by this merge lies past the end of nextOfMessage and ends its own chain:
            // with 3 stored rows a new message becomes row 3, and its repeat raises that row to 2
            // and stops.
            for (size_t stored = found->second; stored != kEndOfChain;
                 stored = stored < nextOfMessage.size() ? nextOfMessage[stored] : kEndOfChain) {
                ++history[stored].reportTimes;
            }
            continue;
        }
        history.push_back({.timeStr = newRecord.timeStr,
                           .logMsg = std::move(message),
                           .stackTrace = newRecord.stackTrace,
                           .reportTimes = newRecord.reportTimes});
        // The key has to view the stored string, since message has been moved from and ends with
        // this pass.
        firstOfMessage.emplace(history.back().logMsg, history.size() - 1);
    }
    // Has to come last: removing rows invalidates the indices and views built above.
    SharedSummary::ApplyIgnoreList(
        history, ignoreSet, [](const LogReportData& record) -> const std::string& { return record.logMsg; },
        [](const LogReportData& record) -> std::string_view { return record.timeStr; });
}

std::string WebGLErrorLogProfile::WriteSummary(const std::vector<LogReportData>& records) {
    std::string text(kSummaryHeader);
    text += '\n';
    for (const LogReportData& record : records) {
        text += record.timeStr;
        text += ',';
        // Merged messages are marked already and pass unchanged, while the stack traces of new
        // records get their marks only here.
        AppendMarked(text, record.logMsg);
        text += ',';
        AppendMarked(text, record.stackTrace);
        text += ',';
        text += std::to_string(record.reportTimes);
        text += '\n';
    }
    return text;
}

std::vector<WebGLErrorLogProfile::LogReportData> WebGLErrorLogProfile::ReadSummary(std::string_view text) {
    std::vector<LogReportData> records;
    for (const std::string_view row : SharedSummary::Rows(text)) {
        const std::vector<std::string_view> fields = Split(row, ',');
        // A row "t,m" is skipped, while "t,m,s" is read with a count of 0. Marks are not turned
        // back into line breaks, so reading and writing again changes nothing in them.
        if (fields.size() < kMinSummaryFields) {
            continue;
        }
        // A count that is no number, like a missing one, counts as none.
        const int reportTimes = fields.size() > kReportTimesField ? ParseInt(fields[kReportTimesField]).value_or(0) : 0;
        records.push_back({.timeStr = std::string(fields[0]),
                           .logMsg = std::string(fields[1]),
                           .stackTrace = std::string(fields[2]),
                           .reportTimes = reportTimes});
    }
    return records;
}

void WebGLErrorLogProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    ReportLog([profile = Handle<WebGLErrorLogProfile>(this), &summary, callback = std::move(callback)](
                  bool success, const std::string& info) {
        // Added before the callback runs, so its receiver finds the text in place, and also when
        // the report failed. The summary is held by reference and has to live that long.
        if (profile) {
            profile->AnalyzeReport(summary);
        }
        callback(success, info);
    });
}

void WebGLErrorLogProfile::AnalyzeReport(std::string& summary) const {
    // The two figures differ in scope: after merged reports of 5 and then 3 records the first
    // reads 8, while the script errors are those of the last 3.
    summary += Format("\n【ErrorLog】\n日志数: {0},  Lua报错：{1}, \n", count, generateData.summaryCount);
}

}  // namespace Lightfoot
