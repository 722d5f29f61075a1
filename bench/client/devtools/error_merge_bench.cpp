// The error log's share of a report: new messages merged into the summary that all devices share, then both of its
// files written.

#include <unordered_map>

#include "base/format.h"
#include "base/strings.h"
#include "bench/support/bench.h"
#include "client/devtools/profiling/shared_summary.h"
#include "client/devtools/profiling/webgl_error_log_profile.h"

namespace Lightfoot {
namespace {

using Record = WebGLErrorLogProfile::LogReportData;

constexpr int kStoredCount = 5000;
constexpr int kNewCount = 10000;
// A multiple of 50 is also a multiple of kMultiLineEvery, so all 100 ignored messages run over two
// lines and match only with their line breaks replaced.
constexpr int kIgnoredEvery = 50;
constexpr int kMultiLineEvery = 10;

std::string Message(int number) {
    // Some of the errors of a game run over several lines.
    return number % kMultiLineEvery == 0
               ? Format("[Lua报错] lib/ui/shop.lua:{0}: the shop failed\nwhile opening", number)
               : Format("[Lua报错] lib/ui/bag.lua:{0}: attempt to index a nil value", number);
}

/// Half the new messages are stored already; the other half are new, each twice.
struct Batch {
    std::vector<Record> stored;
    std::vector<Record> fresh;
    OrderedSet<std::string> ignoreSet;

    Batch() {
        for (int number = 0; number < kStoredCount; ++number) {
            // Stored records have their line breaks replaced already, while the fresh ones below
            // keep raw breaks, so a message of several lines matches only after the replacement.
            stored.push_back({.timeStr = Format("【12:00:{0}.000-1】", number % 60),
                              .logMsg = Replace(Message(number), "\n", "【换行】"),
                              .stackTrace = "【换行】\tlib/ui/shop.lua:12: in function 'Open'",
                              .reportTimes = 3});
        }
        for (int number = 0; number < kNewCount; ++number) {
            // Numbers 0 to 4999 repeat the stored messages. From 5000 on, the halving gives each
            // pair of neighbours one message: 5000 and 5001 both give 7500, 9998 and 9999 both
            // give 9999, so 2,500 messages come twice.
            const int message = number < kNewCount / 2 ? number % kStoredCount : kStoredCount + number / 2;
            fresh.push_back({.timeStr = "【12:30:00.000-2】",
                             .logMsg = Message(message),
                             .stackTrace = "\n\tlib/ui/shop.lua:12: in function 'Open'",
                             .reportTimes = 1});
        }
        for (int number = 0; number < kStoredCount; number += kIgnoredEvery) {
            ignoreSet.Add(Replace(Message(number), "\n", "【换行】"));
        }
    }
};

const Batch& GetBatch() {
    // Built on the first call, which both sides make ahead of their loops, and then shared, so
    // they read the same records.
    static const Batch batch;
    return batch;
}

void MergeErrorLog(benchmark::State& state) {
    const Batch& batch = GetBatch();
    for (auto _ : state) {
        // Each pass starts from its own copies of the history and the ignore set, so that what one
        // merge adds is not found as stored by the next.
        std::vector<Record> history = batch.stored;
        OrderedSet<std::string> ignoreSet = batch.ignoreSet;
        WebGLErrorLogProfile::MergeRecords(history, batch.fresh, ignoreSet);
        const std::string summary = WebGLErrorLogProfile::WriteSummary(history);
        const std::string ignored = SharedSummary::WriteIgnoreList("ignoreMessage", ignoreSet);
        benchmark::DoNotOptimize(summary.data());
        benchmark::DoNotOptimize(ignored.data());
    }
}

/// The same keys joined through one hash map, and the same lines written, with nothing else to do.
void HashJoin(benchmark::State& state) {
    const Batch& batch = GetBatch();
    for (auto _ : state) {
        std::vector<Record> history = batch.stored;
        std::unordered_map<std::string, size_t> byMessage;
        for (size_t index = 0; index < history.size(); ++index) {
            // The map holds places in history rather than pointers, since a later push_back may
            // move the records.
            byMessage.emplace(history[index].logMsg, index);
        }
        for (const Record& record : batch.fresh) {
            std::string key = Replace(record.logMsg, "\n", "【换行】");
            // history.size() is the place that a new record is about to take, 5000 for the first
            // one. The second copy of that message then finds the entry and only raises its count.
            const auto [found, isNew] = byMessage.try_emplace(std::move(key), history.size());
            if (isNew) {
                history.push_back({.timeStr = record.timeStr,
                                   .logMsg = found->first,
                                   .stackTrace = record.stackTrace,
                                   .reportTimes = record.reportTimes});
            } else {
                // Adding one is enough, as every fresh record in the batch has a reportTimes of 1.
                ++history[found->second].reportTimes;
            }
        }
        std::string summary = "time,message,stacktrace,reportTimes\n";
        std::string ignored = "ignoreMessage\n";
        for (const Record& record : history) {
            // Leaves out the 100 ignored messages, so 7,400 of the 5,000 + 2,500 records are
            // written.
            if (batch.ignoreSet.Contains(record.logMsg)) {
                continue;
            }
            summary += record.timeStr;
            summary += ',';
            summary += record.logMsg;
            summary += ',';
            // New traces begin with a raw line break; replacing it keeps each record on one line.
            summary += Replace(record.stackTrace, "\n", "【换行】");
            summary += ',';
            summary += std::to_string(record.reportTimes);
            summary += '\n';
        }
        for (const std::string& entry : batch.ignoreSet) {
            ignored += entry;
            ignored += '\n';
        }
        benchmark::DoNotOptimize(summary.data());
        benchmark::DoNotOptimize(ignored.data());
    }
}

const Benchmark errorMerge("profiling/error-merge", 2, MergeErrorLog, HashJoin);

}  // namespace
}  // namespace Lightfoot
