/*
 * Measures whether scrolling a grid costs more when it holds many more cells. Both sides run
 * ScrollThrough, with 10,000 cells for the workload and 100 for the floor, over a grid that takes
 * its cells from a local pool and returns them there. Each timed step moves the content by a row
 * and runs one engine frame.
 */
#include <vector>

#include "bench/support/bench.h"
#include "client/korbelt/list_view.h"
#include "engine/math/scalar.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace Lightfoot {
namespace {

constexpr float kCellSide = 40.0f;
constexpr int kColumns = 5;
// Five columns of 40 fill the width and ten rows of 40 the height. The floor's 100 cells make 20
// rows, so a sweep of 10 rows just reaches its end.
constexpr Vector2 kViewSize{200.0f, 400.0f};

/// Both grids go to and fro over this many rows from their tops, so that they recycle equally often.
constexpr int kSweepRows = 10;

Handle<Korbelt::GridView> ShowGrid() {
    const Handle<GameObject> canvas = GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    const Handle<GameObject> list = GameObject::CreateWithRect("List");
    list->GetRectTransform()->SetParent(canvas->GetTransform(), false);
    list->GetRectTransform()->SetSizeDelta(kViewSize);
    const Handle<GameObject> content = GameObject::CreateWithRect("Content");
    content->GetRectTransform()->SetParent(list->GetTransform(), false);
    const Handle<ScrollRect> scrollRect = list->AddComponent<ScrollRect>();
    scrollRect->SetContent(content->GetRectTransform());
    // Without inertia and with unrestricted movement, the content stays where the loop puts it.
    scrollRect->inertia = false;
    scrollRect->movementType = ScrollRect::MovementType::Unrestricted;
    const Handle<Korbelt::GridView> grid = list->AddComponent<Korbelt::GridView>();
    grid->scrollDirection = GridViewLayout::ScrollDirectionEnum::Vertical;
    grid->cellSize = {kCellSide, kCellSide};
    grid->arrangeCount = kColumns;
    return grid;
}

/// One frame a step, each a row further.
void ScrollThrough(benchmark::State& state, int cellCount) {
    Engine::Start();
    const Handle<Korbelt::GridView> grid = ShowGrid();
    std::vector<Handle<GameObject>> pool;
    int handedOut = 0;
    grid->CellCountDel = [cellCount] { return cellCount; };
    grid->GetCellDel = [&](int) {
        // Counts reused cells as well as new ones, which the check at the end relies on.
        ++handedOut;
        if (pool.empty()) {
            return GameObject::CreateWithRect("Cell");
        }
        Handle<GameObject> cell = pool.back();
        pool.pop_back();
        return cell;
    };
    grid->RecycleCellDel = [&](int, const Handle<GameObject>& cell) { pool.push_back(cell); };
    grid->Reload(nullptr);
    Engine::Step();

    // Position 1 is the top of the list. The content's y there is the origin for the sweep.
    grid->GetScrollRect()->SetVerticalNormalizedPosition(1.0f);
    Engine::Step();
    const Handle<RectTransform> content = grid->GetScrollContent();
    const float top = content->GetAnchoredPosition().y;
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % (2 * kSweepRows);
        // The row counter runs from 0 to 19 and folds at 10: 7 gives 7 rows down, 13 gives 20 - 13
        // = 7 on the way back.
        const float rowsDown = PingPong(static_cast<float>(row), static_cast<float>(kSweepRows));
        grid->GetScrollRect()->SetContentAnchoredPosition({0.0f, top + rowsDown * kCellSide});
        Engine::Step();
    }
    // Fifty cells fill the view, so a higher count shows that scrolling asked for more.
    Require(handedOut > kColumns * kSweepRows, "the grid did not recycle");
    // Comes while pool and handedOut still exist, as the grid's callbacks hold references to them.
    Engine::Stop();
}

const Benchmark gridScroll(
    "widgets/grid-scroll", 1.2, [](benchmark::State& state) { ScrollThrough(state, 10000); },
    [](benchmark::State& state) { ScrollThrough(state, 100); });

}  // namespace
}  // namespace Lightfoot
