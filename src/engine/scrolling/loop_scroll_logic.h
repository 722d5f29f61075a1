#pragma once

#include <deque>
#include <functional>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/scroll_rect_logic.h"

namespace Vellum {

/// What a template says of a loop view.
struct LoopScrollSettings {
    bool isVertical = false;

    /// Whether it snaps to whole cells after a drag or a move, once it is slower than startSnapSpeed.
    bool isPage = false;
    float snapTweenTime = 0.2f;
    float startSnapSpeed = 400.0f;
    Vector2 prefabSize;
};

/// Scrolls for ever through a fixed band of equal cells. As the view drifts from the middle of the band, cells move
/// from one end to the other and the band shifts back, so that nothing is seen to move.
class LoopScrollLogic : public LoopScrollSettings {
public:
    /// Fills a cell for its logical index, which has no bounds.
    using FlushAction = std::function<void(const Handle<GameObject>& cell, int index)>;

    void AddFlushListener(FlushAction action) { flushAction = std::move(action); }

    /// A new band is not filled until this is called.
    void FlushAllChild();

    /// The normalized distance of one cell.
    float GetSingleChildNormalizePos() const;

    /// The cells of the band, in the order in which they are shown.
    int GetChildCount() const { return CountOf(cells); }
    std::vector<Handle<GameObject>> GetCellsInOrder() const { return {cells.begin(), cells.end()}; }
    void Snap();

protected:
    ~LoopScrollLogic() = default;

    virtual Tween TweenPosition(float from, float to, float duration) = 0;

    /// A new last child of the band's root, or nothing.
    virtual Handle<GameObject> CreateCell() = 0;

    /// The band needs a new layout before it is next drawn.
    virtual void OnCellsReordered() = 0;

    int GetAxis() const { return isVertical ? 1 : 0; }

    /// What the group that lines the cells up adds to the band's length: its spacing between two cells, and its top
    /// and bottom padding together, whichever the axis.
    struct BandGaps {
        float spacing = 0.0f;
        float padding = 0.0f;
    };

    /// Fills `root`, a child of the scroll rect's content, with cells that the host lines up.
    void BuildBand(ScrollRectLogic& rect, const Handle<RectTransform>& root, BandGaps gaps);
    void UpdateBand();
    void StartMove(float stepCount, float duration, std::function<void()> callback);
    void KillMoves();
    void SetDragging(bool value);

    /// Forgets the band and the listener.
    void ClearBand();

private:
    bool HasBand() const;
    void KeepNearMiddle();
    void MoveCellToBottom();
    void MoveCellToTop();
    void ShiftRoot(float cellCount);
    void FlushItem(Handle<GameObject> cell, int index) const;
    void SampleSpeed();

    ScrollRectLogic* scrollRect = nullptr;
    Handle<RectTransform> loopRootRect;
    std::deque<Handle<GameObject>> cells;
    FlushAction flushAction;
    float childSize = 0.0f;
    float moveDistance = 0.0f;
    int firstGoIndex = 0;

    std::vector<Tween> moveTweens;
    float lastPos = 0.0f;
    float speed = 0.0f;
    float lastCalSpeedTime = 0.0f;
    bool needSnap = false;
    bool isDragging = false;
};

}  // namespace Vellum
