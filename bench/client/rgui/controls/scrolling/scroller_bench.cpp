/*
 * Scrolls a recycling list of 10,000 rows and one of 100 with the same code, which shows how far
 * the cost of a frame depends on the length of the list. Each pass moves the content a little and
 * then runs the UI's update passes by hand, without an engine step.
 */
#include "bench/support/bench.h"
#include "client/rgui/controls/scrolling/rgui_list_view_simple_delegate.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/math/scalar.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas/canvas.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

// Has to agree with the cellHeight in the list's template, since the middle of the content is
// worked out from it.
constexpr float kCellHeight = 50.0f;
// Less than half a cell, so a new row comes up about every two or three passes.
constexpr float kStep = 20.0f;

/// Both lists go to and fro over this much, from their middles, so that they recycle equally often.
constexpr float kSweep = 1500.0f;

RGUINode& ShowList() {
    LoadTemplates({{"ui/row.rgui", R"({"components": [{"class": "Image"}]})"},
                   {"ui/list.rgui", R"({"components": [{"class": "RectTransform", "sizeDelta": [300, 600]},
                       {"class": "ScrollRect"}, {"class": "RecyclingScroller"}, {"class": "ListViewSimpleDelegate",
                        "cellAbName": "ui", "cellAssetName": "row.prefab", "cellHeight": 50}]})"}});
    const RGUINode& canvas = *RGUIGameObjects::CreateCanvasNode("Canvas");
    canvas.canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    return *RGUIGameObjects::InstantiateNode(
        RGUIPrefabPools::TryGetPrefabIdentifier("ui", "list.prefab", LoadPriority::Sync, false), canvas.transform);
}

void ScrollThrough(benchmark::State& state, int itemCount) {
    Engine::Start();
    StartRGUI();
    const RGUINode& list = ShowList();
    auto& feeder = *ComAs<RGUIListViewSimpleDelegate>(list.GetCom(ComType::ListViewSimpleDelegate));
    auto& scroller = *ComAs<RGUIRecyclingScroller>(list.GetCom(ComType::RecyclingScroller));
    int fillCount = 0;
    // Both delegates have to be in place before ReloadData asks for cells.
    feeder.numberOfCellsDel = [itemCount] { return itemCount; };
    feeder.cellRefreshDel = [&fillCount](RGUIListViewCell*, int, int) { return ++fillCount > 0; };
    scroller.ReloadData(0.0f);

    // For 100 items this is 2500, so the sweep reaches 4000. The 600 units in view then end at
    // 4600, still within the 5000 of content.
    const float middle = static_cast<float>(itemCount) * kCellHeight / 2.0f;
    float travelled = 0.0f;
    for (auto _ : state) {
        // Wraps at 3000, a full trip there and back of 150 passes. PingPong folds the second half,
        // so 1600 becomes 1400.
        travelled = Repeat(travelled + kStep, 2.0f * kSweep);
        scroller.GetScrollRect()->SetContentAnchoredPosition({0.0f, middle + PingPong(travelled, kSweep)});
        RGUIGameObjects::Update();
        RGUIRunners::Update();
        RGUIRunners::LateUpdate();
        Canvas::ForceUpdateCanvases();
    }
    Require(fillCount > 0, "no cell was filled");
    RGUIEngine::OnGameStop();
    Engine::Stop();
}

const Benchmark scroller(
    "rgui/scroller", 1.2, [](benchmark::State& state) { ScrollThrough(state, 10000); },
    [](benchmark::State& state) { ScrollThrough(state, 100); });

}  // namespace
}  // namespace Lightfoot
