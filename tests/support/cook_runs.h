#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/cooked_content.h"
#include "tests/support/temp_folder.h"

// The cooker run as a program on a game made in the test, for what only the whole program shows: its exit code, what
// it says, its peak and its time.

namespace Lightfoot {

struct CookRun {
    int exitCode = 0;
    std::string said;
    /// As the system counted it when the program ended.
    size_t peakBytes = 0;
    std::chrono::duration<double> seconds{};
};

/// A game of the files that `write` adds to the two that every game needs, cooked `cookCount` times into one folder,
/// which the cooks after the first find up to date. What the last cook said, the highest peak of them all, and the time
/// of all the cooks.
CookRun CookGame(const std::function<void(const Base::TempFolder& source)>& write, int cookCount = 1);
/// The same for a game of these files besides the two.
CookRun CookGame(const Vellum::SourceFiles& files, int cookCount = 1);

/// What the program said, without its last line, which tells that the output was left as it was.
std::vector<std::string_view> ListComplaints(std::string_view said);

}  // namespace Lightfoot
