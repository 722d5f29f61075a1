/*
 * Times the reordering of one dirty group of 200 canvases against a plain sort of their sibling
 * paths followed by one write of an order to each. Both sides build the same hierarchy, and its
 * destructor tells the shared group manager of the stop before the engine itself goes down.
 */
#include <algorithm>
#include <map>

#include "bench/support/bench.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "client/widgets/order/ui_override_order.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/canvas_scaler.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

constexpr int kPartCount = 200;

/// Parts in panels of ten, a few levels below one canvas, as a view with many models and effects has them.
struct View {
    View() {
        Engine::Start();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetSortingOrder(100);
        canvas->GetGameObject()->AddComponent<CanvasScaler>();
        Handle<Transform> panel;
        for (int index = 0; index < kPartCount; ++index) {
            // Every tenth part opens a new panel, which makes 20 panels; part 37 becomes child 7
            // of panel 3.
            if (index % 10 == 0) {
                panel = GameObject::CreateWithRect("Panel")->GetTransform();
                panel->SetParent(canvas->GetTransform(), false);
            }
            const Handle<GameObject> object = GameObject::CreateWithRect("Part");
            object->GetTransform()->SetParent(panel, false);
            object->AddComponent<Canvas>();
            parts.push_back(object->AddComponent<UIOverrideOrder>());
        }
        Engine::Step();
    }

    ~View() {
        OverrideOrderGroupMgr::Instance().OnGameStop();
        Engine::Stop();
    }

    LogCapture log;
    Handle<Canvas> canvas;
    std::vector<Handle<UIOverrideOrder>> parts;
};

void ReorderDirtyGroup(benchmark::State& state) {
    View view;
    OverrideOrderGroupMgr& groups = OverrideOrderGroupMgr::Instance();
    for (auto _ : state) {
        // The group is marked again in each round, so that every update has a reordering to do.
        groups.SetGroupCanvasDirty(view.canvas);
        groups.Update();
    }
}

/// The sibling paths of the same parts, sorted, and an order written to each.
void SortPathsAndWriteOrders(benchmark::State& state) {
    View view;
    std::map<std::vector<int>, Canvas*> sorted;
    for (auto _ : state) {
        sorted.clear();
        for (const Handle<UIOverrideOrder>& part : view.parts) {
            std::vector<int> path;
            // Climbs from the part to just below the canvas, so the part's own index comes first:
            // part 37 gives {7, 3}, which the reversal turns into {3, 7}. The walk ends only
            // because each part hangs under this canvas.
            for (Handle<Transform> step = part->GetTransform(); step != view.canvas->GetTransform();
                 step = step->GetParent()) {
                path.push_back(step->GetSiblingIndex());
            }
            std::ranges::reverse(path);
            // Vectors compare element by element, so the map runs through the parts in hierarchy
            // order, {3, 7} before {3, 8} before {4, 0}. Siblings have different indices, so no
            // two paths are equal and no part is dropped.
            sorted.emplace(std::move(path), part->GetGameObject()->GetComponent<Canvas>().Get());
        }
        // One above the canvas's own order of 100, so the 200 parts receive 101 to 300.
        int order = 101;
        for (const auto& [path, canvas] : sorted) {
            canvas->SetSortingOrder(order++);
        }
        // Makes the compiler treat the written orders as read, so that the stores stay in the
        // loop.
        benchmark::ClobberMemory();
    }
}

const Benchmark overrideOrder("widgets/override-order", 2.0, ReorderDirtyGroup, SortPathsAndWriteOrders);

}  // namespace
}  // namespace Lightfoot
