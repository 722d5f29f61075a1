/*
 * Compares the client's asset pools and prefab reuse with bare counterparts. For get and release,
 * 10,000 loaded text assets are fetched and given back in turn, against counts raised and lowered
 * in a map of maps under the same names. For pooled creation, MeasureCycles runs one cycle many
 * times per frame, and the two sides differ only in the cycle they pass: create and release by
 * name, or instantiate and destroy.
 */
#include "bench/support/bench.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/typed/prefab_pools.h"
#include "engine/assets/text_asset.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

constexpr int kBundleCount = 100;
constexpr int kAssetCount = 10'000;
constexpr int kTemplateObjectCount = 20;

struct AssetName {
    std::string bundle;
    std::string asset;
};

/// The tests' client, for the length of one side of a benchmark.
class RunningClient final : public ClientTest {
public:
    explicit RunningClient(const SourceFiles& files) {
        usesRGUI = false;
        StartClient(files);
    }

    ~RunningClient() override { TearDown(); }

    void Load(WebGLAssetPools& pool, const std::vector<AssetName>& names) {
        for (const AssetName& name : names) {
            pool.TryLoadAsset(name.bundle, name.asset, LoadPriority::Sync);
        }
        // The wait ends on an exact match, so it relies on names without duplicates and on a pool
        // that holds nothing else.
        StepUntil([&] { return pool.GetStatistics().assetCount == std::ssize(names); });
    }

    using ClientTest::Step;

private:
    void TestBody() override {}
};

std::vector<AssetName> MakeNames() {
    std::vector<AssetName> names;
    for (int index = 0; index < kAssetCount; ++index) {
        // Deals the assets out to the bundles in turn, 100 to each: asset 1234 is
        // description_1234.txt in scenery_34.
        names.push_back({Format("scenery_{0}", index % kBundleCount), Format("description_{0}.txt", index)});
    }
    return names;
}

void GetAndRelease(benchmark::State& state) {
    const std::vector<AssetName> names = MakeNames();
    SourceFiles files;
    for (const AssetName& name : names) {
        files[name.bundle + "/" + name.asset] = name.asset;
    }
    RunningClient client(files);
    WebGLAssetPools& pool = AssetLoadPools::GetAssetPoolsInType(ClassOf<TextAsset>());
    client.Load(pool, names);
    for (auto _ : state) {
        for (const AssetName& name : names) {
            benchmark::DoNotOptimize(pool.TryGetAsset(name.bundle, name.asset));
            // Every get is paired with a release, so uses do not build up from pass to pass.
            pool.ReleaseAsset(name.bundle, name.asset);
        }
    }
}

void LookUpTwice(benchmark::State& state) {
    const std::vector<AssetName> names = MakeNames();
    StringMap<StringMap<int>> counts;
    for (const AssetName& name : names) {
        counts[name.bundle][name.asset] = 0;
    }
    for (auto _ : state) {
        for (const AssetName& name : names) {
            // The count is looked up afresh for the raise and for the lowering, as a get and a
            // release each have to find their asset. It ends at 0 again.
            benchmark::DoNotOptimize(++counts.at(name.bundle).at(name.asset));
            benchmark::DoNotOptimize(--counts.at(name.bundle).at(name.asset));
        }
    }
}

SourceFiles MakeTemplate() {
    std::string children = R"({"name": "Bone"})";
    // The root is one object and the first child is already written, so counting from 2 to 19 adds
    // the rest: 1 + 1 + 18 = 20.
    for (int count = 2; count < kTemplateObjectCount; ++count) {
        children += R"(, {"name": "Bone"})";
    }
    return {{"actors/puppet.prefab", R"({"children": [)" + children + "]}"}};
}

/// Each side makes a frame's worth of objects and ends the frame, since that is when destroyed objects are freed.
template <class Cycle>
void MeasureCycles(benchmark::State& state, Cycle cycle) {
    constexpr int kCyclesPerFrame = 200;
    RunningClient client(MakeTemplate());
    client.Load(PrefabPools::pools, {{"actors", "puppet"}});
    const Handle<GameObject> prefab = PrefabPools::TryGetOrLoadPrefab("actors", "puppet", LoadPriority::Sync, false);
    for (auto _ : state) {
        // One pass is 200 cycles and a single client step, which spreads the cost of the step over
        // the cycles.
        for (int count = 0; count < kCyclesPerFrame; ++count) {
            cycle(prefab);
        }
        client.Step();
    }
}

void CreatePooled(benchmark::State& state) {
    MeasureCycles(state, [](const Handle<GameObject>&) {
        const auto complete = [](int, const Handle<GameObject>& object) { benchmark::DoNotOptimize(object.Get()); };
        // The prefab argument goes unused: the object is asked for by bundle and asset name, and
        // Release takes what Create returns.
        GameObjects::Release(GameObjects::Create("actors", "puppet", true, complete, LoadPriority::Sync));
    });
}

void InstantiateFresh(benchmark::State& state) {
    MeasureCycles(state,
                  [](const Handle<GameObject>& prefab) { Object::DestroyImmediate(Object::Instantiate(prefab)); });
}

const Benchmark getRelease("assets/get-release", 3, GetAndRelease, LookUpTwice);
const Benchmark pooledCreate("assets/pooled-create", 0.5, CreatePooled, InstantiateFresh);

}  // namespace
}  // namespace Lightfoot
