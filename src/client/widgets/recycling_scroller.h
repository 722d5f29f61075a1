#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scrolling/scroller_logic.h"

namespace Vellum {
class HorizontalOrVerticalLayoutGroup;
class ScrollRect;
}  // namespace Vellum

namespace Lightfoot {

class RecyclingScroller;

/// A cell of a recycling scroller. Views of one template share its identifier, by which the scroller reuses them.
class RecyclingScrollerCellView : public Behaviour {
    VELLUM_CLASS(RecyclingScrollerCellView, Behaviour)
public:
    /// Called when the scroller fills or refreshes the cell.
    virtual void RefreshCellView() {}

    /// Shows or hides the cell, which the scroller keeps while it is hidden.
    void SetShown(bool isShown);

    std::string cellIdentifier;
    int cellIndex = 0;
    int dataIndex = 0;
    /// Whether the scroller is showing it.
    bool active = false;

protected:
    void Fields(FieldArchive& archive) override;
};

/// Gives a scroller its items.
class IRecyclingScrollerDelegate {
public:
    virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
    virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;

    /// Null leaves a gap.
    virtual RecyclingScrollerCellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;

protected:
    ~IRecyclingScrollerDelegate() = default;
};

/// Shows a long or endless list in the scroll rect of its object, with views only for the cells in sight. It replaces
/// the scroll rect's content by a container of its own, in which two padders stand in for all other cells; views that
/// leave wait, hidden, in the container for reuse.
class RecyclingScroller final : public Behaviour, public ScrollerLogic {
    VELLUM_CLASS(RecyclingScroller, Behaviour)
public:
    /// The delegate must live as long as the scroller, as a component of the same object does.
    void SetDelegate(IRecyclingScrollerDelegate* value) { delegate = value; }

    const Handle<ScrollRect>& GetScrollRect() const { return ownScrollRect; }
    int GetNumberOfCells() override;

    /// For the delegate: a hidden view of the template, or else a new one.
    RecyclingScrollerCellView* GetCellView(const Handle<RecyclingScrollerCellView>& cellTemplate);

    /// Fills the visible cells again. Without any, it reloads.
    void RefreshActiveCellViews();

    /// Called with the range of cell indices, each time that the visible cells have changed or been reloaded.
    Delegate<void(RecyclingScroller*, int startIndex, int endIndex)> scrollerEndScrolled;
    Delegate<void(RecyclingScroller*, int number)> snapJumpToCenterScrolled;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override { UpdateScroller(); }
    void LateUpdate() override { LateUpdateScroller(); }
    void Fields(FieldArchive& archive) override;

    bool HasDelegate() const override { return delegate != nullptr; }
    float GetCellViewSize(int dataIndex) override;
    bool IsShown() const override { return IsActiveAndEnabled(); }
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
    void FitCell(RecyclingScrollerCellView& view);
    void SetMinLength(GameObject& child, float length) const;

    IRecyclingScrollerDelegate* delegate = nullptr;
    Handle<ScrollRect> ownScrollRect;
    Handle<HorizontalOrVerticalLayoutGroup> layoutGroup;
    Handle<GameObject> firstPadder;
    Handle<GameObject> lastPadder;
    std::vector<Handle<RecyclingScrollerCellView>> activeCellViews;
    std::vector<Handle<RecyclingScrollerCellView>> recycledCellViews;
};

}  // namespace Lightfoot
