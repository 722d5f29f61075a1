/*
 * Times engine steps in which no node changes, for trees of 10,000 and 100 nodes, to show what
 * idle nodes cost.
 */
#include "bench/support/bench.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/runtime/engine.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

constexpr int kNodesPerGroup = 100;
constexpr std::chrono::milliseconds kFrameTime{20};

template <int kNodeCount>
void StepIdleFrames(benchmark::State& state) {
    ManualClock clock;
    Engine::Start({.clock = &clock});
    StartRGUI();
    Handle<Transform> group;
    for (int index = 0; index < kNodeCount; ++index) {
        // Each group is followed by 99 leaves, so 10,000 nodes make 100 groups and 9900 leaves.
        if (index % kNodesPerGroup == 0) {
            group = RGUIGameObjects::CreateRectTransformNode("group")->transform;
        } else {
            RGUIGameObjects::CreateCanvasRendererNode("leaf", group);
        }
    }
    const auto step = [&] {
        clock.Advance(kFrameTime);
        Engine::Step();
    };
    // Two untimed steps keep work left over from creating the nodes out of the figures.
    step();
    step();
    for (auto _ : state) {
        step();
    }
    RGUIEngine::OnGameStop();
    Engine::Stop();
}

const Benchmark idle("rgui/idle", 1.2, StepIdleFrames<10000>, StepIdleFrames<100>);

}  // namespace
}  // namespace Lightfoot
