/*
 * Takes one text through reading, applying and writing an ignore list. The set read from the text
 * is applied to records made from the rows of that same text, and is written out last, after it
 * has been applied.
 */
#include "client/devtools/profiling/shared_summary.h"
#include "client/devtools/profiling/webgl_error_log_profile.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

using Record = WebGLErrorLogProfile::LogReportData;

/// The list as the service sends it, applied to a summary made of the same lines.
void Read(ByteSpan input) {
    const std::string_view text = AsText(input);
    OrderedSet<std::string> ignoreSet;
    SharedSummary::ReadIgnoreList(text, ignoreSet);
    std::vector<Record> records;
    for (const std::string_view row : SharedSummary::Rows(text)) {
        // The message is the second half of its row: "abcd" gives the time "abcd" and the message
        // "cd". Both are copied, since a row is only a view.
        records.push_back({.timeStr = std::string(row), .logMsg = std::string(row.substr(row.size() / 2))});
    }
    SharedSummary::ApplyIgnoreList(
        records, ignoreSet, [](const Record& record) -> const std::string& { return record.logMsg; },
        [](const Record& record) -> std::string_view { return record.timeStr; });
    SharedSummary::WriteIgnoreList("ignoreMessage", ignoreSet);
}

std::vector<Bytes> MakeSeeds() {
    OrderedSet<std::string> ignoreSet;
    ignoreSet.Add("the shop failed【换行】while opening");
    ignoreSet.Add("【ignore】Net.Poll");
    return {ToBytes(SharedSummary::WriteIgnoreList("ignoreFunction", ignoreSet)), ToBytes("ignoreMessage\n \n\r\n")};
}

const FuzzTarget target("ignore-list", Read, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
