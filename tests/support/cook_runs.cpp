/*
 * Writes a small game into a temporary folder and runs the cooker on it as a child process, as
 * often as asked. Each run is read to its end and then waited for, and only then is its peak
 * memory asked for. The overload for a map of files wraps it in a writer and hands it to the
 * first.
 */
#include "tests/support/cook_runs.h"

#include <algorithm>

#include "base/strings.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {

CookRun CookGame(const std::function<void(const Base::TempFolder& source)>& write, int cookCount) {
    const Base::TempFolder source;
    const Base::TempFolder out;
    source.Write("lua/lib/startup.lua", "");
    source.Write("resources/WebGLPlatSetting.asset", R"({"class": "WebGLPlatSetting"})");
    write(source);
    CookRun run;
    const auto start = std::chrono::steady_clock::now();
    for (int cook = 0; cook < cookCount; ++cook) {
        Base::ChildProcess command({Base::GetProgramPath("lightfoot-cook"), source.GetPath(), out.GetPath()});
        // Reading comes before waiting: a program that fills the pipe blocks until someone reads,
        // so waiting first could last forever.
        run.said = command.ReadRest();
        run.exitCode = command.Wait();
        run.peakBytes = std::max(run.peakBytes, command.GetPeakResidentBytes());
    }
    run.seconds = std::chrono::steady_clock::now() - start;
    return run;
}

CookRun CookGame(const Vellum::SourceFiles& files, int cookCount) {
    return CookGame(
        [&](const Base::TempFolder& source) {
            for (const auto& [path, content] : files) {
                source.Write(path, content);
            }
        },
        cookCount);
}

std::vector<std::string_view> ListComplaints(std::string_view said) {
    std::vector<std::string_view> lines = Base::Split(said, '\n', Base::EmptyPieces::Drop);
    // Only a last line with the program's own prefix is dropped, so a complaint in that place
    // stays. The views point into `said`, which must outlive them.
    if (!lines.empty() && lines.back().starts_with("lightfoot-cook: ")) {
        lines.pop_back();
    }
    return lines;
}

}  // namespace Lightfoot
