#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "engine/scrolling/page_layout.h"

namespace Lightfoot {

class RGUIScrollRect;

/// The base of the lists that keep objects only for the cells in view of their node's scroll rect.
class RGUIListView : public RGUICom, public ListViewLogic {
public:
    void Release() override { ClearList(); }
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override { UpdateList(); }
    void OnLateUpdate() override { LateUpdateList(); }

    EventKinds GetHandledEvents() const override { return {EventTriggerType::BeginDrag, EventTriggerType::EndDrag}; }
    void OnBeginDrag(PointerEventData&) override { draging = true; }
    void OnEndDrag(PointerEventData&) override { draging = false; }

    /// Null before the node awakes, and when it has none.
    RGUIScrollRect* GetScrollRect() const;
};

struct RGUIPageViewItem {
    PageLayout layout;
};

void Fields(RGUIArchive& archive, RGUIPageViewItem& item);

/// A list of equal pages that shrink away from the middle of the view, and snap to it.
class RGUIPageView final : public RGUIListView, public PageLayout {
public:
    /// The page nearest to the middle of the view. It need not exist.
    int GetActiveCellsMiddleIndex() { return HasContent() ? FindMiddlePage(*scrollRect) : 0; }
    void GetInspectorInfo(PageDirectionEnum& pageDirection) const { pageDirection = this->pageDirection; }

    void ReadInPool(int index) override { PageLayout::operator=(GetItem<RGUIPageViewItem>(index).layout); }

private:
    Vector2 CalculateContentSize(int count) override { return MeasureContent(*scrollRect, count); }
    Range CalculateCurrentActiveCellRange() override { return FindVisiblePages(*scrollRect); }
    void LayoutCell(RectTransform& cell, int index) override { PlacePage(*scrollRect, cell, index); }
    Vector2 GetCellPositionAtIndex(int index) override { return GetPageOffset(index); }
    void UpdateCell(RectTransform& cell, int /*index*/) override { ScalePage(*scrollRect, cell); }
    void UpdateSnapping() override { PullToPage(*scrollRect); }
};

}  // namespace Lightfoot
