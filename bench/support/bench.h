#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "base/prelude.h"

namespace Base {

/// A workload, and the floor that it is held against in the same run. Define one at namespace scope:
///
///     const Benchmark idle("scene/idle", 1.2, StepCrowdedScene, StepSmallScene);
///
/// The program prints "NAME RATIO LIMIT". Each side is timed by the wall clock over its `for (auto _ : state)` loop.
/// A side that sets `state.counters["cost"]` is measured by that instead, for costs that are not time.
class Benchmark {
public:
    using Side = std::function<void(benchmark::State&)>;

    Benchmark(std::string name, double limit, Side workload, Side floor);
};

}  // namespace Base
