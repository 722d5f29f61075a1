#pragma once

#include <functional>

#include "engine/scene/game_object.h"
#include "engine/ui/controls/scroll_rect_logic.h"

namespace Vellum {

/// Keeps cell objects for the indices that are visible in a scroll rect: it asks for those that come into view and
/// hands back those that leave. Geometry and snapping are the subclass's.
class ListViewLogic {
public:
    /// Refreshes everything at the next update or late update, and then calls back. A later callback replaces it.
    void Reload(std::function<void()> callback);

    /// The speed is in normalized units a second and moves only along x; without one the jump is immediate. A jump to
    /// a negative index is none.
    void JumpToIndex(int index, float offset, float speed) { jump = {index, offset, speed}; }
    bool IsJumping() const { return jump.index >= 0; }

    /// As fetched by the last reload.
    int GetCellCount() const { return cellCount; }
    void SetCellCount(int value) { cellCount = value; }

    /// The live cells by index. Sorts the list that it keeps, which the frame steps do not mind.
    std::vector<Handle<GameObject>> GetActiveCells();

    Delegate<int()> CellCountDel;
    Delegate<Handle<GameObject>(int index)> GetCellDel;
    Delegate<void(int index, const Handle<GameObject>& cell)> RecycleCellDel;

    /// For subclasses whose cells differ in size.
    Delegate<Vector2(int index)> GetCellSizeDel;

    /// Indices from `start` up to `end`, which is not included.
    struct Range {
        bool operator==(const Range&) const = default;

        int start = 0;
        int end = 0;
    };

    /// The indices of the live cells.
    Range GetActiveRange() const { return activeRange; }

protected:
    ~ListViewLogic() = default;

    // These are called only while the scroll rect has a content.
    virtual Vector2 CalculateContentSize(int count) = 0;
    virtual Range CalculateCurrentActiveCellRange() = 0;
    virtual void LayoutCell(RectTransform& cell, int index) = 0;

    /// From the content's left and top edges.
    virtual Vector2 GetCellPositionAtIndex(int index) = 0;

    /// For every live cell, in each frame in which the list has moved.
    virtual void UpdateCell(RectTransform& /*cell*/, int /*index*/) {}
    virtual void UpdateSnapping() {}

    bool HasContent() const { return scrollRect && scrollRect->GetContent(); }
    void OnScrolled(Vector2 /*normalizedPosition*/) { refreshActive = true; }
    void UpdateList();
    void LateUpdateList();

    /// Forgets the cells without handing them back, the delegates and all pending work.
    void ClearList();

    ScrollRectLogic* scrollRect = nullptr;
    bool draging = false;

private:
    struct CellData {
        Handle<GameObject> cell;
        int index = 0;
    };

    struct Jump {
        int index = -1;
        float offset = 0.0f;
        float speed = -1.0f;
    };

    void RefreshSize();
    void Refresh();
    Range CalculateRange();
    void RefreshData();
    void RefreshActive();
    void Recycle(const CellData& data) const;
    void AddMissingCells(Range range);
    void UpdateCells();
    void UpdateJumping();
    void ReportOnce(std::string_view problem);

    std::vector<CellData> activeCells;
    Range activeRange;
    int cellCount = 0;
    Jump jump;
    std::function<void()> refreshCallback;
    bool refreshSize = false;
    bool refreshData = false;
    bool refreshActive = false;
    bool hasReported = false;
};

}  // namespace Vellum
