#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/event.h"
#include "engine/scene/transform.h"
#include "engine/scrolling/scroller_logic.h"

namespace Vellum {

/// Gives a scroller its items.
template <class Scroller, class View>
class RecyclingScrollerSource {
public:
    virtual int GetNumberOfCells(Scroller& scroller) = 0;
    virtual float GetCellViewSize(Scroller& scroller, int dataIndex) = 0;

    /// Null leaves a gap.
    virtual View* GetCellView(Scroller& scroller, int dataIndex, int cellIndex) = 0;

protected:
    ~RecyclingScrollerSource() = default;
};

/// The views of a recycling scroller, for each host of its logic: those in sight, in cell order, and those that wait,
/// hidden, for reuse. `Host` is the scroller itself, `ViewRef` the way that it holds a view. A view has a cell and a
/// data index, an `active` flag, `SetShown` and `RefreshCellView`; the hooks are what each host does its own way.
/// Main thread only.
template <class Host, class View, class ViewRef>
class RecyclingScrollerViews : public ScrollerLogic {
public:
    using Source = RecyclingScrollerSource<Host, View>;

    /// The delegate must live as long as the scroller, as a component of the same object does.
    void SetDelegate(Source* value) { delegate = value; }

    int GetNumberOfCells() override { return delegate ? std::max(delegate->GetNumberOfCells(Self()), 0) : 0; }

    /// Fills the visible cells again. Without any, it reloads.
    void RefreshActiveCellViews() {
        if (activeCellViews.empty()) {
            ReloadData(0.0f);
            return;
        }
        // A refresh runs scripts, which may change the views.
        for (const ViewRef& view : std::vector(activeCellViews)) {
            if (!IsGone(view) && view->active) {
                view->RefreshCellView();
            }
        }
    }

    /// Called with the range of cell indices, each time that the visible cells have changed or been reloaded.
    Delegate<void(Host*, int startIndex, int endIndex)> scrollerEndScrolled;
    Delegate<void(Host*, int number)> snapJumpToCenterScrolled;

protected:
    ~RecyclingScrollerViews() = default;

    /// Scripts can destroy a cell behind the scroller's back.
    virtual bool IsGone(const ViewRef& view) const = 0;

    /// Before the views are shown, the container's layout takes the padding; afterwards it places them.
    virtual void ApplyPadding() = 0;
    virtual void LayOutCells() = 0;

    /// A view that stays in sight through a reload, and one that the delegate has just given.
    virtual void RefillCell(View& view) = 0;
    virtual void FitNewCell(View& view) = 0;

    /// A view that leaves sight, and waits for reuse.
    virtual void ResetRecycledCell(View& view) = 0;
    virtual Handle<Transform> GetCellTransform(const View& view) const = 0;

    bool HasDelegate() const final { return delegate != nullptr; }
    float GetCellViewSize(int dataIndex) final {
        return delegate ? delegate->GetCellViewSize(Self(), dataIndex) : 0.0f;
    }
    bool HasActiveCells() const final { return !activeCellViews.empty(); }

    void ShowCells(Range range, bool isReloadData) final {
        ApplyPadding();
        RecycleCellsOutside(range);
        for (size_t place = 0; isReloadData && place < activeCellViews.size(); ++place) {
            RefillCell(*activeCellViews[place]);
        }
        AddMissingCells(range, GetLiveCells(activeCellViews));
        for (const ViewRef& view : recycledCellViews) {
            if (!IsGone(view)) {
                view->SetShown(false);
            }
        }
        LayOutCells();
    }

    void AddCellView(int cellIndex, ListPositionEnum position) final {
        const int count = GetNumberOfCells();
        View* view = count > 0 ? delegate->GetCellView(Self(), cellIndex % count, cellIndex) : nullptr;
        if (!view) {
            return;
        }
        view->cellIndex = cellIndex;
        view->dataIndex = cellIndex % count;
        view->SetShown(true);
        FitNewCell(*view);

        // The padders are the container's first and last children.
        const bool isLast = position == ListPositionEnum::Last;
        activeCellViews.insert(isLast ? activeCellViews.end() : activeCellViews.begin(), ViewRef(view));
        GetCellTransform(*view)->SetSiblingIndex(isLast ? container->GetChildCount() - 2 : 1);
    }

    int FindNearestCell(float coordinate) const final {
        const auto distance = [&](const ViewRef& view) {
            return view ? std::abs(GetCellTransform(*view)->GetLocalPosition()[GetAxis()] - coordinate) : kInfinity;
        };
        return static_cast<int>(std::ranges::min_element(activeCellViews, {}, distance) - activeCellViews.begin());
    }

    void AnnounceRange(Range range) final {
        if (const auto hook = scrollerEndScrolled) {
            hook(&Self(), range.start, range.end);
        }
    }

    void AnnounceCenterSnap(int number) final {
        if (const auto hook = snapJumpToCenterScrolled) {
            hook(&Self(), number);
        }
    }

    Source* delegate = nullptr;
    std::vector<ViewRef> activeCellViews;
    std::vector<ViewRef> recycledCellViews;

private:
    Host& Self() { return static_cast<Host&>(*this); }

    void RecycleCellsOutside(Range range) {
        std::erase_if(activeCellViews, [this](const ViewRef& view) { return IsGone(view); });
        std::erase_if(activeCellViews, [&](const ViewRef& view) {
            const bool leaves = strip.GetCount() == 0 || view->cellIndex < range.start || view->cellIndex > range.end;
            if (leaves) {
                recycledCellViews.push_back(view);
                ResetRecycledCell(*view);
            }
            return leaves;
        });
    }
};

}  // namespace Vellum
