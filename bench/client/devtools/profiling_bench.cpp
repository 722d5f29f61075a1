// The profiler's costs: its hooks while profile mode is off, recording the CPU trace, and the 1% low of the frame ring.

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/ordered_map.h"
#include "bench/support/bench.h"
#include "client/devtools/profiling/profiling_registration.h"
#include "client/devtools/profiling/webgl_cpu_profile.h"
#include "client/devtools/profiling/webgl_fps_profile.h"
#include "client/devtools/profiling/webgl_resource_profiles.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

// Split over the three hooks this gives 3,333,333 rounds, so the workload makes 9,999,999 calls
// against the floor's 10,000,000 flag tests.
constexpr int kHookCalls = 10'000'000;
// Has to equal the number of hook calls in the inner loop of CallHooksOff, or the two sides no
// longer do a comparable number of calls.
constexpr int kHooksInARound = 3;
constexpr int kTracedFrames = 216'000;
constexpr std::string_view kSampleNames[] = {"GameRoot_Update", "LuaLooper_Update", "NetClient_Update",
                                             "QevRenderPipeline_Render"};

/// What the services call on every frame and every download, with profile mode off.
void CallHooksOff(benchmark::State& state) {
    // Registration and the stop come before the timed loop, so the figure holds the hook calls
    // alone.
    RegisterProfiles();
    WebGLProfiles::OnGameStop();
    for (auto _ : state) {
        for (int round = 0; round < kHookCalls / kHooksInARound; ++round) {
            WebGLProfiles::OnGameUpdateBegin();
            WebGLProfiles::Notify(&WebGLBaseProfile::OnDownloadStart, "bundles/ui_main", round, 7);
            WebGLProfiles::GetProfile(WebGLProfileType::WebGLDownloadProfile)
                .OnDownloadStart("bundles/ui_main", round, 7);
        }
    }
}

// Not const, so that the test in TestPlainFlag stays a real load and branch.
bool plainFlag = false;

void TestPlainFlag(benchmark::State& state) {
    int hits = 0;
    for (auto _ : state) {
        for (int call = 0; call < kHookCalls; ++call) {
            // Makes the compiler assume that the flag may have changed. Without it the test could
            // be hoisted out of the loop or folded to false, since nothing here sets the flag.
            benchmark::DoNotOptimize(plainFlag);
            if (plainFlag) [[unlikely]] {
                ++hits;
            }
        }
    }
    benchmark::DoNotOptimize(hits);
}

/// The four spans of a frame, nested, for an hour at 60 frames a second.
void RecordSamples(benchmark::State& state) {
    for (auto _ : state) {
        // A new profile for each iteration, so that records don't pile up from one to the next. An
        // iteration records 216,000 frames of 4 spans, 864,000 in all.
        WebGLCpuProfile profile;
        profile.Start();
        for (int frame = 0; frame < kTracedFrames; ++frame) {
            for (const std::string_view name : kSampleNames) {
                profile.Begin(name);
            }
            // End takes no name, so the frame stays balanced by count: four Begin calls open the
            // spans and four End calls close them before the next frame.
            for (size_t sample = 0; sample < std::size(kSampleNames); ++sample) {
                profile.End();
            }
        }
        benchmark::DoNotOptimize(profile.GetRecordCount());
    }
}

// The least that recording a span can cost: two clock reads and a pair of ticks appended. The
// vector starts empty and reserves nothing, so its growth is timed as well.
void PushStopwatchPairs(benchmark::State& state) {
    for (auto _ : state) {
        const Stopwatch watch = Stopwatch::StartNew();
        std::vector<std::pair<int64_t, int64_t>> samples;
        for (int frame = 0; frame < kTracedFrames; ++frame) {
            for (size_t sample = 0; sample < std::size(kSampleNames); ++sample) {
                const int64_t begin = watch.GetElapsedTicks();
                samples.emplace_back(begin, watch.GetElapsedTicks());
            }
        }
        benchmark::DoNotOptimize(samples.data());
    }
}

/// A full ring of frame times around 60 a second, with some long ones.
std::vector<float> MakeFrameTimes() {
    // The fixed seed gives the workload and the floor the same times.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> spread(0.014f, 0.02f);
    std::vector<float> times(WebGLFpsProfile::kMaxFrameSaveCount + 1);
    for (float& time : times) {
        // About one frame in 97 takes 0.1 s, which is 10 frames a second. The others fall between
        // 0.014 and 0.02 s, about 71 to 50 a second.
        time = random() % 97 == 0 ? 0.1f : spread(random);
    }
    return times;
}

void GetLowFps(benchmark::State& state) {
    WebGLFpsProfile profile;
    // The profile is filled before the timed loop, which then asks the same unchanged frames for
    // their low figure again and again.
    for (const float time : MakeFrameTimes()) {
        profile.UpdateFrame(time);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.GetLowFps(0.01f));
    }
}

void SortCopy(benchmark::State& state) {
    const std::vector<float> times = MakeFrameTimes();
    for (auto _ : state) {
        // Sorting happens on a new copy each time, because a second sort of the same vector would
        // meet data already in order. The copy is part of the floor.
        std::vector<float> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
}

constexpr int kProfiledAssets = 20'000;
// Makes 200 bundles of the 20,000 assets. Asset 12345 is hero_12345_skin in
// actors/hero_123_prefab, as 12345 / 100 is 123.
constexpr int kAssetsABundle = 100;

struct AssetName {
    std::string bundle;
    std::string asset;
};

// Builds the names at the first call and hands out the same vector afterwards. Both benchmarks
// call it ahead of their loops, so formatting the names isn't timed.
const std::vector<AssetName>& GetAssetNames() {
    static const std::vector<AssetName> names = [] {
        std::vector<AssetName> made;
        for (int index = 0; index < kProfiledAssets; ++index) {
            made.push_back({Format("actors/hero_{0}_prefab", index / kAssetsABundle), Format("hero_{0}_skin", index)});
        }
        return made;
    }();
    return names;
}

/// Each asset loaded, handed out and unloaded with the asset profile open, and then its table.
void ProfileAssets(benchmark::State& state) {
    const std::vector<AssetName>& names = GetAssetNames();
    for (auto _ : state) {
        // Starts empty in each iteration, so whatever the profile sets up for a newly seen asset
        // is timed, whereas the floor fills its table beforehand.
        WebGLAssetProfile profile;
        profile.Start();
        for (const AssetName& name : names) {
            profile.OnLoadAsset(name.bundle, name.asset, nullptr, 4096);
        }
        for (const AssetName& name : names) {
            profile.OnUseAsset(name.bundle, name.asset);
        }
        for (const AssetName& name : names) {
            profile.OnUnloadAsset(name.bundle, name.asset);
        }
        benchmark::DoNotOptimize(profile.BuildReport().size());
    }
}

struct CountedAsset {
    int loadCount = 0;
    int useCount = 0;
    bool active = false;
};

/// One lookup for each hook in a table that already holds every asset, and one formatted row each.
void LookUpAndPrint(benchmark::State& state) {
    const std::vector<AssetName>& names = GetAssetNames();
    StringMap<CountedAsset> table;
    for (const AssetName& name : names) {
        // Inserts a zeroed entry for each asset. The lookups below dereference the result of find
        // unchecked and depend on this. The asset name alone serves as the key, being unique
        // through its index.
        table[name.asset];
    }
    for (auto _ : state) {
        for (const AssetName& name : names) {
            CountedAsset& asset = table.find(name.asset)->second;
            // The counts carry over between iterations: the first prints 1, the second 2.
            asset.loadCount += 1;
            asset.active = true;
        }
        for (const AssetName& name : names) {
            table.find(name.asset)->second.useCount += 1;
        }
        for (const AssetName& name : names) {
            table.find(name.asset)->second.active = false;
        }
        std::string text;
        char row[256];
        for (const AssetName& name : names) {
            const CountedAsset& asset = table.find(name.asset)->second;
            // The longest names make a row of under 100 characters. It has to stay below 256,
            // since snprintf returns the untruncated length and append would then read past the
            // buffer.
            const int length = std::snprintf(row, sizeof(row), "%s, %s, -, -, -, %d, %.1f, %d, %s\n",
                                             name.asset.c_str(), name.bundle.c_str(), asset.loadCount, 0.0,
                                             asset.useCount, asset.active ? "True" : "False");
            text.append(row, static_cast<size_t>(length));
        }
        benchmark::DoNotOptimize(text.size());
    }
}

// In each entry the workload comes before its floor. Both have the same signature, so the compiler
// wouldn't notice a swap.
const Benchmark hooksOff("profiling/hooks-off", 2, CallHooksOff, TestPlainFlag);
const Benchmark cpuSamples("profiling/cpu-samples", 2.5, RecordSamples, PushStopwatchPairs);
const Benchmark lowFps("profiling/low-fps", 1.2, GetLowFps, SortCopy);
const Benchmark resourceHooks("profiling/resource-hooks", 3, ProfileAssets, LookUpAndPrint);

}  // namespace
}  // namespace Lightfoot
