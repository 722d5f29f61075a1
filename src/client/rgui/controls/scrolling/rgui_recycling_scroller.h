#pragma once

#include "client/rgui/controls/scrolling/rgui_recycling_scroller_cell_view.h"
#include "engine/scene/behaviour.h"
#include "engine/scrolling/scroller_logic.h"

namespace Lightfoot {

class RGUIDirectionLayoutGroup;
class RGUIRecyclingScroller;
class RGUIScrollRect;

struct RecyclingScrollerItem {
    ScrollerSettings settings;
    RectOffset padding;
};

void Fields(RGUIArchive& archive, RecyclingScrollerItem& item);

/// Gives a scroller its items.
class IRGUIRecyclingScrollerDelegate {
public:
    virtual int GetNumberOfCells(RGUIRecyclingScroller& scroller) = 0;
    virtual float GetCellViewSize(RGUIRecyclingScroller& scroller, int dataIndex) = 0;

    /// Null leaves a gap.
    virtual RGUIRecyclingScrollerCellView* GetCellView(RGUIRecyclingScroller& scroller, int dataIndex,
                                                       int cellIndex) = 0;

protected:
    ~IRGUIRecyclingScrollerDelegate() = default;
};

/// Shows a long or endless list in the scroll rect of its node, with views only for the cells in sight. It replaces
/// the scroll rect's content by a container of its own, in which two padders stand in for all other cells.
class RGUIRecyclingScroller final : public RGUICom, public ScrollerLogic {
public:
    using CellView = RGUIRecyclingScrollerCellView;

    /// The delegate must live as long as the scroller, as a component of the same node does.
    void SetDelegate(IRGUIRecyclingScrollerDelegate* value) { delegate = value; }

    void GetInspectorInfo(ScrollDirectionEnum& scrollDirection, float& spacing, RectOffset& padding, bool& loop,
                          ScrollbarVisibilityEnum& scrollbarVisibility, bool& snapping, float& snapVelocityThreshold,
                          float& snapWatchOffset, float& snapJumpToOffset, float& snapCellCenterOffset,
                          bool& snapUseCellSpacing, TweenType& snapTweenType, float& snapTweenTime, float& pivot,
                          TextAnchor& textAnchor, bool& snapJumpToCenter, bool& isNeedCallSnap, bool& isValueChanging,
                          float& calcSnapTime, float& limitCallSanpTime) const {
        scrollDirection = this->scrollDirection;
        spacing = this->spacing;
        padding = groupPadding ? *groupPadding : RectOffset();
        loop = this->loop;
        scrollbarVisibility = this->scrollbarVisibility;
        snapping = this->snapping;
        snapVelocityThreshold = this->snapVelocityThreshold;
        snapWatchOffset = this->snapWatchOffset;
        snapJumpToOffset = this->snapJumpToOffset;
        snapCellCenterOffset = this->snapCellCenterOffset;
        snapUseCellSpacing = this->snapUseCellSpacing;
        snapTweenType = this->snapTweenType;
        snapTweenTime = this->snapTweenTime;
        pivot = this->pivot;
        textAnchor = this->textAnchor;
        snapJumpToCenter = this->snapJumpToCenter;
        isNeedCallSnap = this->isNeedCallSnap;
        isValueChanging = this->isValueChanging;
        calcSnapTime = this->calcSnapTime;
        limitCallSanpTime = this->limitCallSanpTime;
    }
    RGUIScrollRect* GetScrollRect() const { return ownScrollRect; }
    int GetNumberOfCells() override;

    /// For the delegate: any recycled view, or else a new one of the template, which may still be under construction.
    CellView* GetCellView(const Handle<GameObject>& cellTemplate);

    /// Ordered by cell index.
    const std::vector<Ref<CellView>>& GetActiveCellViews() const { return activeCellViews; }

    /// Fills the visible cells again. Without any, it reloads.
    void RefreshActiveCellViews();

    void Release() override { StopTweens(); }
    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override { UpdateScroller(); }
    void OnLateUpdate() override { LateUpdateScroller(); }

    /// Called with the range of cell indices, each time that the visible cells have changed or been reloaded.
    Delegate<void(RGUIRecyclingScroller*, int startIndex, int endIndex)> scrollerEndScrolled;
    Delegate<void(RGUIRecyclingScroller*, int number)> snapJumpToCenterScrolled;

private:
    bool HasDelegate() const override { return delegate != nullptr; }
    float GetCellViewSize(int dataIndex) override;
    bool IsShown() const override;
    bool HasActiveCells() const override { return !activeCellViews.empty(); }
    float GetContainerSpacing() const override;
    void ShowCells(Range range, bool isReloadData) override;
    void SetPadders(float first, float last) override;
    int FindNearestCell(float coordinate) const override;
    void RunRoutine(Routine routine) override;
    void AnnounceRange(Range range) override;
    void AnnounceCenterSnap(int number) override;

    void RecycleCellsOutside(Range range);
    void AddCellView(int cellIndex, ListPositionEnum position) override;
    void FillCell(CellView& view);
    void SetMinLength(RGUINode& child, float length) const;
    void StopTweens();

    IRGUIRecyclingScrollerDelegate* delegate = nullptr;
    RGUIScrollRect* ownScrollRect = nullptr;
    Ref<RGUIDirectionLayoutGroup> layoutGroup;

    /// The padding object of the set-up, which scripts can change but not replace.
    std::shared_ptr<const RectOffset> groupPadding;
    Ref<RGUINode> firstPadder;
    Ref<RGUINode> lastPadder;
    std::vector<Ref<CellView>> activeCellViews;
    std::vector<Ref<CellView>> recycledCellViews;
    std::vector<RoutineId> tweenRoutines;
};

}  // namespace Lightfoot
