// The sample against a bare program that opens the same GL context and draws one textured triangle. Each side runs in
// a process of its own, served over loopback by the sample's content and game servers.

#include <chrono>
#include <functional>
#include <optional>

#include "base/format.h"
#include "base/strings.h"
#include "bench/support/bench.h"
#include "serve/content_server.h"
#include "serve/game/sample_game.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

using Clock = std::chrono::steady_clock;

/// The words of the line that a program printed under a heading, and when that line came.
struct Report {
    std::vector<std::string> words;
    Clock::time_point at;
};

/// The servers, and a cache that one start has filled.
class Servers {
public:
    Servers() {
        server.PatchQueryAnswer(R"({"param_list": {"report_url": null}})");
        Run("warm");
    }

    /// Runs sample_run until it prints the line that starts with the mode, and returns the line's other words.
    Report Run(std::string_view mode) {
        ChildProcess run({GetProgramPath("sample_run"), GetCookedSample() / "package", data.GetPath(),
                          server.GetQueryUrl(), std::string(mode)});
        return ReadReport(run, mode);
    }

    static Report ReadReport(ChildProcess& program, std::string_view heading) {
        std::string lines;
        while (const std::optional<std::string> line = program.ReadLine()) {
            const std::vector<std::string_view> words = Split(*line, ' ');
            if (words.front() == heading) {
                return {.words = {words.begin() + 1, words.end()}, .at = Clock::now()};
            }
            lines += *line + "\n";
        }
        if (program.Wait() != EXIT_SUCCESS || heading != "warm") {
            throw std::runtime_error(Format("no \"{0}\" came:\n{1}", heading, lines));
        }
        return {};
    }

private:
    Serve::ContentServer server{{.contentFolder = GetCookedSample() / "server"}};
    Serve::SampleGame game{0, server};
    TempFolder data;
};

Servers& GetServers() {
    static Servers servers;
    return servers;
}

Report RunBare() {
    ChildProcess bare({GetProgramPath("bare_triangle")});
    return Servers::ReadReport(bare, "drawn");
}

double ToNumber(std::string_view word) {
    return std::stod(std::string(word));
}

/// Times each round from the spawn to the line that tells of the moment measured. The exit, the kill and the reaping
/// that follow are no part of a start, and the client, which holds far more memory, takes longer over them.
void TimeToTheLine(benchmark::State& state, const std::function<Report()>& run) {
    Clock::duration total{};
    for (auto _ : state) {
        const Clock::time_point spawn = Clock::now();
        total += run().at - spawn;
    }
    state.counters["cost"] = std::chrono::duration<double, std::micro>(total).count() / state.iterations();
}

void StartToTheLogin(benchmark::State& state) {
    Servers& servers = GetServers();
    TimeToTheLine(state, [&servers] { return servers.Run("login"); });
}

void DrawATriangle(benchmark::State& state) {
    TimeToTheLine(state, RunBare);
}

/// One run in the village takes several seconds, so its figures serve every round: the peak, and the whole and the
/// drawn frame, which it measured in turns.
double GetVillageFigure(size_t figure) {
    static const std::vector<std::string> figures = GetServers().Run("village").words;
    return ToNumber(figures.at(figure));
}

void MeasureTheVillage(benchmark::State& state, size_t figure) {
    for (auto _ : state) {
        state.counters["cost"] = GetVillageFigure(figure);
    }
}

void MeasureTheTriangle(benchmark::State& state) {
    for (auto _ : state) {
        state.counters["cost"] = ToNumber(RunBare().words.at(0));
    }
}

const Benchmark warm("boot/warm", 3, StartToTheLogin, DrawATriangle);
const Benchmark memory(
    "boot/memory", 3, [](benchmark::State& state) { MeasureTheVillage(state, 0); }, MeasureTheTriangle);
const Benchmark village(
    "frame/village", 1.15, [](benchmark::State& state) { MeasureTheVillage(state, 1); },
    [](benchmark::State& state) { MeasureTheVillage(state, 2); });

}  // namespace
}  // namespace Lightfoot
