#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scrolling/recycling_scroller_views.h"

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
using IRecyclingScrollerDelegate = RecyclingScrollerSource<RecyclingScroller, RecyclingScrollerCellView>;

/// Shows a long or endless list in the scroll rect of its object, with views only for the cells in sight. It replaces
/// the scroll rect's content by a container of its own, in which two padders stand in for all other cells; views that
/// leave wait, hidden, in the container for reuse.
class RecyclingScroller final
    : public Behaviour,
      public RecyclingScrollerViews<RecyclingScroller, RecyclingScrollerCellView, Handle<RecyclingScrollerCellView>> {
    VELLUM_CLASS(RecyclingScroller, Behaviour)
public:
    const Handle<ScrollRect>& GetScrollRect() const { return ownScrollRect; }

    /// For the delegate: a hidden view of the template, or else a new one.
    RecyclingScrollerCellView* GetCellView(const Handle<RecyclingScrollerCellView>& cellTemplate);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override { UpdateScroller(); }
    void LateUpdate() override { LateUpdateScroller(); }
    void Fields(FieldArchive& archive) override;

    bool IsShown() const override { return IsActiveAndEnabled(); }
    float GetContainerSpacing() const override;
    void SetPadders(float first, float last) override;
    void RunRoutine(Routine routine) override;

    bool IsGone(const Handle<RecyclingScrollerCellView>& view) const override { return !view; }
    void ApplyPadding() override;
    void LayOutCells() override;
    void RefillCell(RecyclingScrollerCellView& view) override;
    /// The delegate has filled it.
    void FitNewCell(RecyclingScrollerCellView& view) override { FitCell(view); }
    void ResetRecycledCell(RecyclingScrollerCellView& view) override;
    Handle<Transform> GetCellTransform(const RecyclingScrollerCellView& view) const override;

    void FitCell(RecyclingScrollerCellView& view);
    void SetMinLength(GameObject& child, float length) const;

    Handle<ScrollRect> ownScrollRect;
    Handle<HorizontalOrVerticalLayoutGroup> layoutGroup;
    Handle<GameObject> firstPadder;
    Handle<GameObject> lastPadder;
};

}  // namespace Lightfoot
