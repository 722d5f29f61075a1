#pragma once

#include "client/rgui/controls/scrolling/cell_template.h"
#include "client/rgui/controls/scrolling/rgui_recycling_scroller.h"

namespace Lightfoot {

struct ListViewSimpleDelegateItem {
    CellTemplateItem cell;
    Vector2 cellSize{100.0f, 100.0f};
};

void Fields(RGUIArchive& archive, ListViewSimpleDelegateItem& item);

/// Feeds the recycling scroller of its node from one cell template and the callbacks of a script.
class RGUIListViewSimpleDelegate final : public RGUICom, public IRGUIRecyclingScrollerDelegate {
public:
    int GetNumberOfCells(RGUIRecyclingScroller& scroller) override;

    /// The record's size stands in when there is no callback, or when that fails.
    float GetCellViewSize(RGUIRecyclingScroller& scroller, int dataIndex) override;
    RGUIRecyclingScrollerCellView* GetCellView(RGUIRecyclingScroller& scroller, int dataIndex, int cellIndex) override;

    void Release() override { cellTemplate.Release(); }

    void GetInspectorInfo(std::string& cellAbName, std::string& cellAssetName, Handle<GameObject>& cellPrefab) const {
        cellAbName = cellTemplate.abName;
        cellAssetName = cellTemplate.assetName;
        cellPrefab = cellTemplate.Get();
    }
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;

    CellTemplate cellTemplate;
    Delegate<int()> numberOfCellsDel;

    // Each of these two logs its own failure, and then gives nothing or false.
    Delegate<std::optional<int>(int dataIndex)> cellSizeDel;
    Delegate<bool(RGUIListViewCell* cell, int dataIndex, int cellIndex)> cellRefreshDel;

private:
    void Fill(RGUIListViewCell& cell, int dataIndex, int cellIndex) const;

    Vector2 rectSize{-1.0f, -1.0f};
};

}  // namespace Lightfoot
