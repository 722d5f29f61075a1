/*
 * Turns scrolling and reload requests into cells that are asked for and handed back. Requests only
 * set flags, which UpdateList and LateUpdateList take up in a fixed order: count and content size,
 * then a jump or a snap, then the cells, since each step reads what the one before has set. The
 * subclass supplies the geometry and the delegates supply the cells.
 */
#include "engine/scrolling/list_view_logic.h"

#include "base/log.h"
#include "engine/math/scalar.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

Handle<RectTransform> RectOf(const Handle<GameObject>& cell) {
    return cell ? cell->GetTransform().As<RectTransform>() : nullptr;
}

}  // namespace

void ListViewLogic::Reload(std::function<void()> callback) {
    refreshCallback = std::move(callback);
    refreshSize = true;
    refreshData = true;
}

std::vector<Handle<GameObject>> ListViewLogic::GetActiveCells() {
    std::ranges::sort(activeCells, {}, &CellData::index);
    std::vector<Handle<GameObject>> cells;
    cells.reserve(activeCells.size());
    for (const CellData& data : activeCells) {
        cells.push_back(data.cell);
    }
    return cells;
}

void ListViewLogic::UpdateList() {
    RefreshSize();
    if (!HasContent()) {
        return;
    }
    // A drag holds off the snap but not a jump. A jump needs at least one cell, because its index
    // is clamped to the last one.
    if (!IsJumping() && !draging) {
        UpdateSnapping();
    } else if (IsJumping() && cellCount > 0) {
        UpdateJumping();
    }
    Refresh();
}

void ListViewLogic::LateUpdateList() {
    RefreshSize();
    if (!HasContent()) {
        return;
    }
    // A jump asked for before the count is known waits for it.
    if (IsJumping() && jump.speed <= 0.0f && cellCount > 0) {
        UpdateJumping();
    }
    Refresh();
}

void ListViewLogic::ClearList() {
    CellCountDel = nullptr;
    GetCellDel = nullptr;
    RecycleCellDel = nullptr;
    GetCellSizeDel = nullptr;
    activeCells.clear();
    activeRange = {};
    jump = {};
    refreshCallback = nullptr;
    refreshSize = false;
    refreshData = false;
    refreshActive = false;
    draging = false;
}

void ListViewLogic::RefreshSize() {
    // Cleared before the providers run, so a reload that one of them asks for stays pending for
    // the next step.
    if (!std::exchange(refreshSize, false)) {
        return;
    }
    const auto count = CellCountDel;
    cellCount = count ? std::max(count(), 0) : 0;
    if (!count || !HasContent()) {
        ReportOnce(count ? "a content" : "a count provider");
        return;
    }
    Vector2 size = CalculateContentSize(cellCount);
    if (const Handle<RectTransform>& viewport = scrollRect->GetViewPort()) {
        // Content is at least as large as the viewport on each axis: 300 by 900 in a viewport of
        // 400 by 600 becomes 400 by 900.
        size = Vector2::Max(size, viewport->GetSize());
    }
    constexpr Vector2 kCenter{0.5f, 0.5f};
    RectTransform& content = *scrollRect->GetContent();
    content.SetAnchorMin(kCenter);
    content.SetAnchorMax(kCenter);
    content.SetPivot(kCenter);
    content.SetSizeDelta(size);
}

void ListViewLogic::Refresh() {
    const bool hasMoved = std::exchange(refreshActive, false);
    if (std::exchange(refreshData, false)) {
        // Taken out before the rebuild, so a Reload made meanwhile keeps its own callback for the
        // next refresh. It runs last and can read the new cells.
        const std::function<void()> callback = std::exchange(refreshCallback, nullptr);
        RefreshData();
        if (callback) {
            callback();
        }
    } else if (hasMoved) {
        RefreshActive();
    }
}

ListViewLogic::Range ListViewLogic::CalculateRange() {
    const Range range = CalculateCurrentActiveCellRange();
    // A subclass may answer past either end: {-1, 7} with 5 cells becomes {0, 5}.
    return {Clamp(range.start, 0, cellCount), Clamp(range.end, 0, cellCount)};
}

void ListViewLogic::RefreshData() {
    const Range range = CalculateRange();
    // Cells that stay in view go back as well, so that they are fetched anew. The list is moved
    // out first, which keeps the loop intact if the recycler changes it.
    for (const CellData& data : std::exchange(activeCells, {})) {
        Recycle(data);
    }
    AddMissingCells(range);
    UpdateCells();
}

void ListViewLogic::RefreshActive() {
    const Range range = CalculateRange();
    if (range != activeRange) {
        for (const CellData& data : std::exchange(activeCells, {})) {
            // From {2, 5} to {3, 6}, cells 3 and 4 stay, 2 goes back and only 5 is requested.
            if (data.index >= range.start && data.index < range.end) {
                activeCells.push_back(data);
            } else if (data.cell) {
                data.cell->GetTransform()->SetLocalPose({}, Quaternion::kIdentity, Vector3::kOne);
                Recycle(data);
            }
        }
        AddMissingCells(range);
    }
    UpdateCells();
}

void ListViewLogic::Recycle(const CellData& data) const {
    if (const auto recycle = RecycleCellDel) {
        recycle(data.index, data.cell);
    }
}

void ListViewLogic::AddMissingCells(Range range) {
    const auto getCell = GetCellDel;
    for (int index = range.start; index < range.end; ++index) {
        if (std::ranges::find(activeCells, index, &CellData::index) != activeCells.end()) {
            continue;
        }
        const Handle<GameObject> cell = getCell ? getCell(index) : nullptr;
        const Handle<RectTransform> rect = RectOf(cell);
        if (rect && HasContent()) {
            rect->SetParent(scrollRect->GetContent(), false);
            LayoutCell(*rect, index);
            activeCells.push_back({cell, index});
        } else if (!getCell) {
            ReportOnce("a cell provider");
        }
    }
    // Set even when the provider gave nothing for an index, which is then not requested again
    // until the range changes or a reload comes.
    activeRange = range;
}

void ListViewLogic::UpdateCells() {
    for (const CellData& data : activeCells) {
        if (const Handle<RectTransform> rect = RectOf(data.cell)) {
            UpdateCell(*rect, data.index);
        }
    }
}

void ListViewLogic::UpdateJumping() {
    jump.index = Clamp(jump.index, 0, cellCount - 1);
    const Vector2 place = GetCellPositionAtIndex(jump.index);
    const Vector2 hidden = scrollRect->GetContent()->GetSize() - scrollRect->GetViewRect()->GetSize();
    const Vector2 current = scrollRect->GetNormalizedPosition();
    // Normalized y rises from the bottom while places count from the top, hence the subtraction: a
    // place of 150 with 600 hidden gives 0.25 on x but 0.75 on y. An axis with nothing hidden
    // keeps its position, which avoids a division by zero.
    const Vector2 target{hidden.x > 0.0f ? (place.x + jump.offset) / hidden.x : current.x,
                         hidden.y > 0.0f ? 1.0f - (place.y + jump.offset) / hidden.y : current.y};

    const float step = Time::GetDeltaTime() * jump.speed;
    // At speed 0.5 and a frame of 0.02 seconds the step is 0.01. Once x is within a step, both
    // axes land and the index of -1 ends the jump.
    if (jump.speed > 0.0f && step < std::abs(target.x - current.x)) {
        scrollRect->SetNormalizedPosition({current.x + step * Sign(target.x - current.x), current.y});
    } else {
        scrollRect->SetNormalizedPosition(target);
        jump.index = -1;
    }
}

void ListViewLogic::ReportOnce(std::string_view problem) {
    // One flag serves for every problem, so only the first is logged, even after ClearList.
    if (!std::exchange(hasReported, true)) {
        Log::Error("[ListView] A list view was reloaded without {0}", problem);
    }
}

}  // namespace Vellum
