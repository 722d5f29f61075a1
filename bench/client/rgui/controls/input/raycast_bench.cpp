/*
 * Compares a raycast through the event system over a grid of UI images with a plain loop that
 * tests the same rectangles. Both sides take their layout from one function and probe the same
 * point, so they look for the same single target.
 */
#include "base/format.h"
#include "bench/support/bench.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

constexpr int kColumns = 50;
constexpr int kTargetCount = 2000;
constexpr float kSide = 4.0f;
// Strictly inside one cell: 21 / 4 gives column 5 and row 5, which is index 255, covering 20 to 24
// on both axes.
constexpr Vector2 kPoint{21.0f, 21.0f};

// Fills rows of 50 from the origin, so 2000 targets make 40 rows and cover 200 by 160.
Rect AreaOf(int index) {
    return {static_cast<float>(index % kColumns) * kSide, static_cast<float>(index / kColumns) * kSide, kSide, kSide};
}

void ShowTargets() {
    // Anchors and pivot at zero make the anchored position the lower left corner, which is what
    // AreaOf gives.
    LoadTemplates({{"ui/target.rgui", Format(R"({{"components": [{{"class": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [{0}, {0}]}}, {{"class": "Image"}}]}})",
                                             kSide)}});
    const Handle<GameObject> target =
        RGUIPrefabPools::TryGetPrefabIdentifier("ui", "target.prefab", LoadPriority::Sync, false);
    RGUINode& canvas = *RGUIGameObjects::CreateCanvasNode("Canvas");
    canvas.canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas.comBlock->GetOrAddCom(ComType::GraphicRaycaster);
    for (int index = 0; index < kTargetCount; ++index) {
        RGUIGameObjects::InstantiateNode(target, canvas.transform)
            ->rectTransform->SetAnchoredPosition(AreaOf(index).Min());
    }
    // No engine step runs before the raycasts, so the canvas is brought up to date here.
    Canvas::ForceUpdateCanvases();
}

void RaycastTargets(benchmark::State& state) {
    Engine::Start();
    StartRGUI();
    ShowTargets();
    PointerEventData pointer;
    pointer.position = kPoint;
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        EventSystem::RaycastAll(pointer, hits);
    }
    // The list is not emptied between passes here, so a single hit also shows that results do not
    // pile up.
    Require(hits.size() == 1, "the raycast has missed its target");
    RGUIEngine::OnGameStop();
    Engine::Stop();
}

void TestBareRectangles(benchmark::State& state) {
    std::vector<Rect> areas;
    for (int index = 0; index < kTargetCount; ++index) {
        areas.push_back(AreaOf(index));
    }
    std::vector<const Rect*> hits;
    Vector2 point = kPoint;
    for (auto _ : state) {
        // Makes the compiler take the point as changed, so it cannot work out the hits once and
        // reuse them.
        benchmark::DoNotOptimize(point);
        hits.clear();
        for (const Rect& area : areas) {
            if (area.Contains(point)) {
                hits.push_back(&area);
            }
        }
        benchmark::DoNotOptimize(hits.data());
    }
}

const Benchmark raycast("rgui/raycast", 5.0, RaycastTargets, TestBareRectangles);

}  // namespace
}  // namespace Lightfoot
