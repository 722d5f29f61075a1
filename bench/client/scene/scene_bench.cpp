#include "bench/support/bench.h"
#include "client/assets/materials/material_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/scene/rscene_engine.h"
#include "client/scene/rscene_loads.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

constexpr int kSwitchedCount = 5000;

/// The tests' client with two equal fields, both visited, for the length of one side of a benchmark.
class Fields final : public SceneTest {
public:
    explicit Fields(int tileCount) {
        const std::string field = MakeScene(MakeField(tileCount));
        StartWithArt({{"a.rscene", field}, {"b.rscene", field}});
        focus = AddFocus();
        for (const char* name : {"b", "a"}) {
            LoadScene(name);
            StepUntil([] { return TexturePools::pools.GetRefCount("env/pictures", "green.png") > 0; });
        }
        // A whole fixed step, as a game that has run for a moment has had: the waiting frames above are short, and
        // whether they added up to one after the renderers were made would otherwise decide whether every switch
        // also takes them onto the fixed-update list and off it again.
        Step();
    }

    ~Fields() override {
        // So many renderers are reported as a possible leak.
        logs.Clear();
        TearDown();
    }

    Handle<Transform> focus;

private:
    void TestBody() override {}
};

void Walk(benchmark::State& state, int tileCount) {
    constexpr float kStride = 0.1f;
    constexpr float kPathLength = 800.0f;
    const Fields fields(tileCount);
    float distance = 0.0f;
    for (auto _ : state) {
        distance = Repeat(distance + kStride, 2.0f * kPathLength);
        fields.focus->SetPosition({100.0f, 0.0f, std::abs(distance - kPathLength)});
        RSceneEngine::Update();
    }
}

void Switch(benchmark::State& state) {
    const Fields fields(kSwitchedCount);
    bool isInA = true;
    for (auto _ : state) {
        const bool wasInA = isInA;
        RSceneLoads::LoadScene(isInA ? "b" : "a", [&](bool) { isInA = !isInA; });
        Require(isInA != wasInA, "a warm switch ends within its call");
        // Hands the material its full texture again, which the next switch would wait for.
        MaterialPools::Update();
    }
}

void WriteTransforms(benchmark::State& state) {
    const Fields fields(kSwitchedCount);
    const std::vector<Handle<Transform>> transforms = GameObject::Find("Main(a)")->GetTransform()->GetChildren();
    Vector3 position;
    for (auto _ : state) {
        for (const Handle<Transform>& transform : transforms) {
            position.x += 1.0f;
            transform->SetLocalPose(position, Quaternion::kIdentity, Vector3::kOne);
        }
    }
}

const Benchmark walk(
    "scene/walk", 1.5, [](benchmark::State& state) { Walk(state, 20'000); },
    [](benchmark::State& state) { Walk(state, 2000); });
const Benchmark warmSwitch("scene/switch", 10, Switch, WriteTransforms);

}  // namespace
}  // namespace Lightfoot
