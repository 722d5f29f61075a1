/*
 * Files event names under the second they arrive in and later appends one second's names to a
 * report row.
 */
#include "client/devtools/profiling/event_names.h"

#include <algorithm>

#include "client/shell/timing/srp_time.h"

namespace Lightfoot {

void EventNames::Add(std::string_view eventName) {
    bySecond[GetWholeSecond()].emplace_back(eventName);
}

void EventNames::AppendTo(std::string& row, int second) const {
    const auto found = bySecond.find(second);
    if (found == bySecond.end()) {
        return;
    }
    for (const std::string& name : found->second) {
        // Marks where this name begins, so commas already in the row survive: "5,60," plus "a,b"
        // gives "5,60,a b;".
        const size_t start = row.size();
        row += name;
        std::replace(row.begin() + static_cast<std::ptrdiff_t>(start), row.end(), ',', ' ');
        row += ';';
    }
}

int GetWholeSecond() {
    return static_cast<int>(SRPTime::GetFrameTime());
}

}  // namespace Lightfoot
