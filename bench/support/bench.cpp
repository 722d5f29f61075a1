/*
 * Times pairs of a workload and a floor, and prints the ratio of their costs beside the limit.
 * Benchmark constructors put their pairs in one shared list, which main walks afterwards, running
 * those whose names match the filter. The limit is printed and not enforced: a failing exit status
 * means that some side yielded no cost.
 */
#include "bench/support/bench.h"

#include <fmt/format.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>
#include <vector>

namespace Base {
namespace {

// The sides take turns and each keeps its best round, so that a busy moment of the machine favours neither.
constexpr int kRounds = 5;
// A minimum for each side, so a comparison takes at least about 5 * 2 * 0.15 = 1.5 seconds.
constexpr double kSecondsPerRound = 0.15;

struct Comparison {
    std::string name;
    double limit;
    Benchmark::Side workload;
    Benchmark::Side floor;
};

// The list is built on the first call, so benchmarks defined at namespace scope in other sources
// can register in whatever order those are initialised.
std::vector<Comparison>& GetComparisons() {
    static std::vector<Comparison> comparisons;
    return comparisons;
}

/// Keeps the cost of one iteration instead of printing it.
class CostReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                fmt::print(stderr, "{}: {}\n", run.benchmark_name(), run.error_message);
            } else {
                // A "cost" counter wins over time. Otherwise this is the real time of one
                // iteration, in the microseconds that Measure asks for.
                cost = run.counters.contains("cost") ? run.counters.at("cost").value : run.GetAdjustedRealTime();
            }
        }
    }

    // Stays empty when no run succeeds, which Compare takes as a failure.
    std::optional<double> cost;
};

std::optional<double> Measure(const std::string& name, const Benchmark::Side& side) {
    // Without this, the "." filter below would also run the sides registered earlier.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark(name.c_str(), side)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(kSecondsPerRound);
    CostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, ".");
    return reporter.cost;
}

bool Compare(const Comparison& comparison) {
    // The minima are taken apart: workloads of 12 and 10 against floors of 4 and 5 give 10 / 4 =
    // 2.50, though no single round had that ratio.
    double bestWorkload = std::numeric_limits<double>::infinity();
    double bestFloor = bestWorkload;
    for (int round = 0; round < kRounds; ++round) {
        const std::optional<double> workload = Measure(comparison.name, comparison.workload);
        const std::optional<double> floor = Measure(comparison.name + "/floor", comparison.floor);
        if (!workload || !floor) {
            return false;
        }
        bestWorkload = std::min(bestWorkload, *workload);
        bestFloor = std::min(bestFloor, *floor);
    }
    fmt::print("{} {:.2f} {}\n", comparison.name, bestWorkload / bestFloor, comparison.limit);
    std::fflush(stdout);
    if (std::getenv("LIGHTFOOT_BENCH_COSTS")) {
        fmt::print(stderr, "    workload {:.3f}, floor {:.3f} (microseconds, if time)\n", bestWorkload, bestFloor);
    }
    return true;
}

}  // namespace

Benchmark::Benchmark(std::string name, double limit, Side workload, Side floor) {
    GetComparisons().push_back({std::move(name), limit, std::move(workload), std::move(floor)});
}

}  // namespace Base

/// The one optional argument is a regular expression that chooses benchmarks by name.
int main(int argc, char** argv) {
    const std::regex filter(argc > 1 ? argv[1] : "");
    bool hasFailed = false;
    for (const Base::Comparison& comparison : Base::GetComparisons()) {
        if (std::regex_search(comparison.name, filter) && !Base::Compare(comparison)) {
            hasFailed = true;
        }
    }
    return hasFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
