#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Lightfoot {

/// The game's events, filed by the whole second of frame time at which they arrived, for the rows of a per-second
/// report. An event of a second that has no row is never written. Main thread only.
class EventNames {
public:
    /// Under the current second.
    void Add(std::string_view eventName);

    /// The second's events, each with its commas turned to blanks and followed by ";".
    void AppendTo(std::string& row, int second) const;

private:
    std::unordered_map<int, std::vector<std::string>> bySecond;
};

/// The current frame time, truncated toward zero: the key of the per-second records.
int GetWholeSecond();

}  // namespace Lightfoot
