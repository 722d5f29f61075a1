#pragma once

#include <functional>
#include <optional>

#include "base/routine.h"
#include "engine/scrolling/cell_strip.h"
#include "engine/scrolling/scroller_tween.h"
#include "engine/ui/controls/scroll_rect_logic.h"
#include "engine/ui/layout/layout_logic.h"

namespace Vellum {

/// What a template says of a recycling scroller.
struct ScrollerSettings {
    LIGHTFOOT_MEMBER_ENUM(ScrollDirectionEnum, int, Vertical, Horizontal);
    LIGHTFOOT_MEMBER_ENUM(ScrollbarVisibilityEnum, int, OnlyIfNeeded, Always, Never);
    using TweenType = ScrollerTweenType;

    int GetAxis() const { return scrollDirection == ScrollDirectionEnum::Vertical ? 1 : 0; }

    ScrollDirectionEnum scrollDirection = ScrollDirectionEnum::Vertical;
    float spacing = 0.0f;
    bool loop = false;

    /// Only shown by the inspector.
    ScrollbarVisibilityEnum scrollbarVisibility = ScrollbarVisibilityEnum::OnlyIfNeeded;

    /// The container's pivot, counted from the start of the list.
    float pivot = 0.0f;
    TextAnchor textAnchor = TextAnchor::UpperLeft;

    bool snapping = false;

    /// A fling snaps once it is no faster than this.
    float snapVelocityThreshold = 0.0f;

    // Shares of the viewport: where the cell to snap is looked for, and where it is brought.
    float snapWatchOffset = 0.0f;
    float snapJumpToOffset = 0.0f;

    /// The point of the cell that is brought there, as a share of its length.
    float snapCellCenterOffset = 0.0f;
    bool snapUseCellSpacing = false;
    TweenType snapTweenType = TweenType::immediate;
    float snapTweenTime = 0.0f;

    /// Snaps to the cell nearest to the scroller's own position instead.
    bool snapJumpToCenter = false;

    /// The seconds of rest after which a snap that is owed takes place.
    float limitCallSanpTime = 0.0f;

    // A template also gives these their first values.
    bool isNeedCallSnap = false;
    bool isValueChanging = false;
    float calcSnapTime = 0.0f;
};

/// A long or endless list within a scroll rect: its sizes, position, jumps and snapping. The host keeps views for the
/// visible range of cells. A looping list holds its items at least three times over, and stays near the middle copy.
class ScrollerLogic : public ScrollerSettings {
public:
    LIGHTFOOT_MEMBER_ENUM(CellViewPositionEnum, int, Before, After);

    /// Cell indices, both included.
    struct Range {
        bool operator==(const Range&) const = default;

        int start = 0;
        int end = 0;
    };

    /// Brings a point of an item to a point of the viewport.
    struct Jump {
        int dataIndex = 0;
        float scrollerOffset = 0.0f;
        float cellOffset = 0.0f;
        bool useSpacing = false;
        TweenType tweenType = TweenType::immediate;
        float tweenTime = 0.0f;
        std::function<void()> jumpComplete;
    };

    virtual int GetNumberOfCells() = 0;

    /// The length of the scroller's own rectangle, and by how much the list is longer.
    float GetScrollRectSize() const;
    float GetScrollSize() const;

    /// From the start of the list to the start of the viewport.
    float GetScrollPosition() const { return scrollPosition; }
    void SetScrollPosition(float value);
    float GetLinearVelocity() const;

    int GetStartDataIndex() { return ToDataIndex(activeRange.start); }
    int GetEndDataIndex() { return ToDataIndex(activeRange.end); }
    float GetScrollPositionForCellViewIndex(int cellViewIndex, CellViewPositionEnum position);
    int GetCellViewIndexAtPosition(float position) const;

    // While the scroller is hidden, or is just filling its cells, these wait for its next update.
    void ReloadData(float scrollPositionFactor);
    void RefreshAndReloadActiveCellViews(float scrollPositionFactor = kKeepPosition);
    void SetRefreshOnlyIfEnabled(bool value) { refreshOnlyIfEnabled = value; }

    /// Completes without moving when the whole list is in view. isLimitPos keeps the list from passing its end.
    void JumpToDataIndex(Jump jump, bool isLimitPos);
    void JumpToDataIndexForce(Jump jump);
    void Snap();

    static constexpr float kKeepPosition = -1.0f;

    /// Scripts share it.
    std::shared_ptr<RectOffset> padding = std::make_shared<RectOffset>();

protected:
    ~ScrollerLogic() = default;

    virtual bool HasDelegate() const = 0;
    virtual float GetCellViewSize(int dataIndex) = 0;
    virtual bool IsShown() const = 0;
    virtual bool HasActiveCells() const = 0;

    /// The spacing that the container's layout puts between cells.
    virtual float GetContainerSpacing() const = 0;

    /// Recycles the views outside the range and adds those that it lacks. With isReloadData, those that stay are
    /// filled again.
    virtual void ShowCells(Range range, bool isReloadData) = 0;

    /// The lengths that stand in for the cells before and after the range.
    virtual void SetPadders(float first, float last) = 0;

    LIGHTFOOT_MEMBER_ENUM(ListPositionEnum, int, First, Last);

    /// Shows the cell at the first or the last place among the active views.
    virtual void AddCellView(int cellIndex, ListPositionEnum position) = 0;

    /// Adds the cells of the range that the active views, from `live.start` to `live.end`, lack: those before them,
    /// nearest first, then those after them. Without active views it adds the whole range.
    void AddMissingCells(Range range, std::optional<Range> live);

    /// The cells of a host's active views, which it keeps in order; nothing without any.
    template <class Views>
    static std::optional<Range> GetLiveCells(const Views& views) {
        if (views.empty()) {
            return std::nullopt;
        }
        return Range{views.front()->cellIndex, views.back()->cellIndex};
    }

    /// The place, among the active views, of the one that is nearest to a coordinate of the container.
    virtual int FindNearestCell(float coordinate) const = 0;

    /// The host stops its routines before it goes.
    virtual void RunRoutine(Routine routine) = 0;
    virtual void AnnounceRange(Range range) = 0;
    virtual void AnnounceCenterSnap(int number) = 0;

    /// Makes a new child of `own` the scroll rect's content. Until then the scroller does nothing.
    void SetUp(ScrollRectLogic& rect, const Handle<RectTransform>& own, const Handle<RectTransform>& newContainer);

    void OnScrolled(Vector2 normalizedPosition);
    void UpdateScroller();
    void LateUpdateScroller();

    CellStrip strip;
    Handle<RectTransform> container;

private:
    /// The positions at which the middle copy fills the viewport, and those past which the list wraps around.
    struct LoopMarks {
        float firstScrollPosition = 0.0f;
        float lastScrollPosition = 0.0f;
        float firstJumpTrigger = 0.0f;
        float lastJumpTrigger = 0.0f;

        float Wrap(float position) const;
    };

    int ToDataIndex(int cellIndex);
    float ClampPosition(float position);
    void ApplyFactor(float factor);
    void UpdateScrollRectPosition(float factor);
    bool CanReloadNow() const;
    void DeferReload(bool resetsPosition);
    struct ResizeOptions {
        bool keepPosition = false;
        bool isReloadData = false;
    };
    void Resize(ResizeOptions options);
    void MeasureCells();
    void MarkLoop();
    Range CalculateVisibleRange() const;
    void ResetVisibleCellViews(bool isReloadData);
    void RefreshActive();
    void WrapAround();

    float CalculateJumpTarget(const Jump& jump);
    float FindNearestCopy(int dataIndex, float offset);
    Routine TweenPosition(Jump jump, float start, float end);
    int ChooseSnapItem();
    void SnapWhenSlow();
    void SnapWhenRested();

    ScrollRectLogic* scrollRect = nullptr;
    Handle<RectTransform> scrollRectTransform;
    float scrollPosition = 0.0f;
    Range activeRange;
    LoopMarks loopMarks;
    float lastScrollRectSize = 0.0f;
    bool lastLoop = false;
    Vector2 lastScrollRectVelocity;

    bool needsRefresh = false;
    bool isScrolling = false;
    bool isShowingCells = false;
    bool refreshOnlyIfEnabled = true;
    bool isReloadPending = false;
    bool pendingReloadResetsPosition = false;

    bool snapJumping = false;
    bool snapInertia = false;
};

}  // namespace Vellum
