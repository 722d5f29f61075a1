#pragma once

#include "client/rgui/controls/scrolling/rgui_recycling_scroller_cell_view.h"
#include "engine/scene/behaviour.h"
#include "engine/scrolling/recycling_scroller_views.h"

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
using IRGUIRecyclingScrollerDelegate = RecyclingScrollerSource<RGUIRecyclingScroller, RGUIRecyclingScrollerCellView>;

/// Shows a long or endless list in the scroll rect of its node, with views only for the cells in sight. It replaces
/// the scroll rect's content by a container of its own, in which two padders stand in for all other cells.
class RGUIRecyclingScroller final : public RGUICom,
                                    public RecyclingScrollerViews<RGUIRecyclingScroller, RGUIRecyclingScrollerCellView,
                                                                  Ref<RGUIRecyclingScrollerCellView>> {
public:
    using CellView = RGUIRecyclingScrollerCellView;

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

    /// For the delegate: any recycled view, or else a new one of the template, which may still be under construction.
    CellView* GetCellView(const Handle<GameObject>& cellTemplate);

    /// Ordered by cell index.
    const std::vector<Ref<CellView>>& GetActiveCellViews() const { return activeCellViews; }

    void Release() override { StopTweens(); }
    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override { UpdateScroller(); }
    void OnLateUpdate() override { LateUpdateScroller(); }

private:
    bool IsShown() const override;
    float GetContainerSpacing() const override;
    void SetPadders(float first, float last) override;
    void RunRoutine(Routine routine) override;

    bool IsGone(const Ref<CellView>& view) const override;
    void ApplyPadding() override;
    void LayOutCells() override;
    void RefillCell(CellView& view) override { FillCell(view); }
    void FitNewCell(CellView& view) override { FillCell(view); }
    void ResetRecycledCell(CellView& view) override { view.OnRecycle(); }
    Handle<Transform> GetCellTransform(const CellView& view) const override;

    void FillCell(CellView& view);
    void SetMinLength(RGUINode& child, float length) const;
    void StopTweens();

    RGUIScrollRect* ownScrollRect = nullptr;
    Ref<RGUIDirectionLayoutGroup> layoutGroup;

    /// The padding object of the set-up, which scripts can change but not replace.
    std::shared_ptr<const RectOffset> groupPadding;
    Ref<RGUINode> firstPadder;
    Ref<RGUINode> lastPadder;
    std::vector<RoutineId> tweenRoutines;
};

}  // namespace Lightfoot
