/*
 * Moves shared CSV files to and from the report service, converts ignore lists between text and
 * sets, and queues merges so that they do not overlap. A SerialMerges object keeps the waiting
 * merges in order, and the completion of one starts the next. Its generation number separates
 * completions of the current queue from those begun before a Reset.
 */
#include "client/devtools/profiling/shared_summary.h"

#include "base/format.h"
#include "base/strings.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/webgl_load_interface.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot::SharedSummary {

std::string UploadName(std::string_view prefix) {
    return Format("{0}{1}_{2}.csv", prefix, WebGLProfiles::GetPlatformName(), WebGLProfiles::GetReportGameId());
}

void Download(std::string_view prefix, ReportCallback callback) {
    // The registry puts the game id in before the extension itself.
    WebGLProfiles::DownloadFile(Format("{0}{1}.csv", prefix, WebGLProfiles::GetPlatformName()),
                                [callback = std::move(callback)](bool success, const std::string& text) {
                                    // Turns the missing file into a success with empty text, so
                                    // the first device to merge can go on and create it.
                                    if (!success && text == kNotFound) {
                                        callback(true, "");
                                    } else {
                                        callback(success, text);
                                    }
                                });
}

void Upload(std::string_view prefix, const std::string& content, ReportCallback callback) {
    Require(WebGLLoadUtility::iWebglLoad != nullptr, "A shared file cannot be uploaded before the client has started");
    WebGLLoadUtility::iWebglLoad->UploadFile(UploadName(prefix), content, "application/csv", std::move(callback));
}

std::vector<std::string_view> Rows(std::string_view text) {
    std::vector<std::string_view> rows = Split(text, '\n');
    // Drops the header: \"h\\na\\nb\\n\" splits into four parts and leaves \"a\", \"b\" and an
    // empty row. The rows are views, so the text must outlive them.
    rows.erase(rows.begin());
    return rows;
}

void ReadIgnoreList(std::string_view text, OrderedSet<std::string>& ignoreSet) {
    for (const std::string_view row : Rows(text)) {
        // Trimming serves the test alone. It also skips the empty row that the final line break of
        // WriteIgnoreList produces.
        if (!Trim(row).empty()) {
            ignoreSet.Add(std::string(row));
        }
    }
}

std::string WriteIgnoreList(std::string_view header, const OrderedSet<std::string>& ignoreSet) {
    std::string text(header);
    text += '\n';
    for (const std::string& entry : ignoreSet) {
        text += entry;
        text += '\n';
    }
    return text;
}

}  // namespace Lightfoot::SharedSummary

namespace Lightfoot {

void SerialMerges::Run(Merge merge, ReportCallback callback) {
    waiting.push_back({std::move(merge), std::move(callback)});
    if (!isRunning) {
        StartNext();
    }
}

void SerialMerges::StartNext() {
    if (waiting.empty()) {
        isRunning = false;
        return;
    }
    // Set before the merge is called, so a Run made from inside it joins the queue.
    isRunning = true;
    Waiting next = std::move(waiting.front());
    waiting.pop_front();
    // The owner may be gone by the time a transfer ends; its caller still hears the outcome.
    next.merge([merges = Handle<SerialMerges>(this), generation = generation, callback = std::move(next.callback)](
                   bool success, const std::string& info) {
        // The caller is told first, while isRunning is still true, so a merge that it asks for
        // here waits its turn.
        if (callback) {
            callback(success, info);
        }
        // Checked after the callback, which may itself have called Reset. A merge begun at
        // generation 0 finds 1 after a Reset and starts nothing, leaving the new queue to its own
        // merges.
        if (merges && merges->generation == generation) {
            merges->StartNext();
        }
    });
}

void SerialMerges::Reset() {
    waiting.clear();
    isRunning = false;
    ++generation;
}

}  // namespace Lightfoot
