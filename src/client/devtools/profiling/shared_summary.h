#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// The files that every device of a platform shares on the report service: a summary that each device merges its
/// rows into, and a list of what to leave out of it. Each is named by a prefix, the platform and the game id. The
/// service has no locking: two merges that overlap read the same copy, and the later upload wins. Main thread only.
namespace SharedSummary {

/// The message of a download whose file the service does not have yet. Such a file counts as empty.
inline constexpr std::string_view kNotFound = "Not Found";

/// "{prefix}{platform}_{game id}.csv": the name of the upload, which is also the name that the download fetches.
std::string UploadName(std::string_view prefix);

/// Fails only for another cause than a missing file; a missing file comes back as an empty text.
void Download(std::string_view prefix, ReportCallback callback);

/// Sends the whole file, which replaces the service's copy. The callback may be null.
void Upload(std::string_view prefix, const std::string& content, ReportCallback callback);

/// The lines after the header, as they stand. A text that ends in a line break gives a last, empty line.
std::vector<std::string_view> Rows(std::string_view text);

/// Every row that holds more than white space, unchanged, in file order.
void ReadIgnoreList(std::string_view text, OrderedSet<std::string>& ignoreSet);

/// The header, then one entry a line, in the order they were added.
std::string WriteIgnoreList(std::string_view header, const OrderedSet<std::string>& ignoreSet);

/// What a tester writes before a row's first field to have it ignored from then on.
inline constexpr std::string_view kIgnoreMark = "【ignore】";

/// From the last record to the first: a record whose key is ignored goes; else a record whose first field begins
/// with the ignore mark goes, and its key is ignored from then on, also for the records before it.
template <class Record, class KeyOf, class FirstFieldOf>
void ApplyIgnoreList(std::vector<Record>& records, OrderedSet<std::string>& ignoreSet, KeyOf keyOf,
                     FirstFieldOf firstFieldOf) {
    std::vector<bool> isGone(records.size());
    for (size_t index = records.size(); index-- > 0;) {
        const std::string& key = keyOf(records[index]);
        if (ignoreSet.Contains(key)) {
            isGone[index] = true;
        } else if (firstFieldOf(records[index]).starts_with(kIgnoreMark)) {
            isGone[index] = true;
            ignoreSet.Add(key);
        }
    }
    size_t kept = 0;
    for (size_t index = 0; index < records.size(); ++index) {
        if (!isGone[index]) {
            if (kept != index) {
                records[kept] = std::move(records[index]);
            }
            ++kept;
        }
    }
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(kept), records.end());
}

}  // namespace SharedSummary

/// Runs one merge at a time. A merge asked for while another runs starts from the completion of that one, so that
/// each starts from the service's copy that the one before has written. Owned by whatever owns the lists it merges.
class SerialMerges : public HandleTarget {
public:
    /// A merge is handed the completion that it must call exactly once.
    using Merge = std::function<void(ReportCallback done)>;

    /// The callback gets the merge's outcome; it may be null.
    void Run(Merge merge, ReportCallback callback);

    bool IsRunning() const { return isRunning; }

    /// Forgets the waiting merges and the running one, whose transfers a restart may have cut off. Should that one
    /// still end, its caller hears of it, but nothing starts from it.
    void Reset();

private:
    struct Waiting {
        Merge merge;
        ReportCallback callback;
    };

    void StartNext();

    std::deque<Waiting> waiting;
    bool isRunning = false;
    int generation = 0;
};

}  // namespace Lightfoot
