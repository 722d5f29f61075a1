// The sample against a bare program that opens the same GL context and draws one textured triangle. Each side runs in
// a process of its own, served over loopback by the sample's content and game servers.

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

/// The servers, and a cache that one start has filled.
class Servers {
public:
    Servers() {
        server.PatchQueryAnswer(R"({"param_list": {"report_url": null}})");
        Run("warm");
    }

    /// Runs sample_run until it prints the line that starts with the mode, and returns the line's other words.
    std::vector<std::string> Run(std::string_view mode) {
        ChildProcess run({GetProgramPath("sample_run"), GetCookedSample() / "package", data.GetPath(),
                          server.GetQueryUrl(), std::string(mode)});
        return ReadReport(run, mode);
    }

    static std::vector<std::string> ReadReport(ChildProcess& program, std::string_view heading) {
        std::string lines;
        while (const std::optional<std::string> line = program.ReadLine()) {
            const std::vector<std::string_view> words = Split(*line, ' ');
            if (words.front() == heading) {
                return {words.begin() + 1, words.end()};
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

std::vector<std::string> RunBare() {
    ChildProcess bare({GetProgramPath("bare_triangle")});
    return Servers::ReadReport(bare, "drawn");
}

double ToNumber(std::string_view word) {
    return std::stod(std::string(word));
}

void StartToTheLogin(benchmark::State& state) {
    Servers& servers = GetServers();
    for (auto _ : state) {
        servers.Run("login");
    }
}

void DrawATriangle(benchmark::State& state) {
    for (auto _ : state) {
        RunBare();
    }
}

/// One run in the village takes several seconds, so its figures serve every round: the peak, and the whole and the
/// drawn frame, which it measured in turns.
double GetVillageFigure(size_t figure) {
    static const std::vector<std::string> figures = GetServers().Run("village");
    return ToNumber(figures.at(figure));
}

void MeasureTheVillage(benchmark::State& state, size_t figure) {
    for (auto _ : state) {
        state.counters["cost"] = GetVillageFigure(figure);
    }
}

void MeasureTheTriangle(benchmark::State& state) {
    for (auto _ : state) {
        state.counters["cost"] = ToNumber(RunBare().at(0));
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
