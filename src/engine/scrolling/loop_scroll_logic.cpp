/*
 * Makes an endless scroll out of a finite row of cells by rotating them in a deque. A cell's
 * logical index is firstGoIndex plus its place, and a rotation changes the deque, the sibling
 * order, the root's position and firstGoIndex together. BuildBand comes first, FlushAllChild fills
 * the cells, and UpdateBand then recentres and snaps. The flush listener may clear the band at any
 * point of this, so the loops test the state again on each pass.
 */
#include "engine/scrolling/loop_scroll_logic.h"

#include "base/format.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/with_axis.h"

namespace Vellum {
namespace {

constexpr int kSpareCells = 4;
constexpr float kSpeedSampleSeconds = 0.05f;

}  // namespace

void LoopScrollLogic::FlushAllChild() {
    for (int place = 0; place < CountOf(cells); ++place) {
        FlushItem(cells[place], WrappingAdd(firstGoIndex, place));
    }
}

float LoopScrollLogic::GetSingleChildNormalizePos() const {
    // A band no longer than the view does not move, so no cell has a distance.
    return HasBand() && moveDistance != 0.0f ? childSize / moveDistance : 0.0f;
}

void LoopScrollLogic::Snap() {
    const float unit = GetSingleChildNormalizePos();
    if (isPage && unit != 0.0f) {
        const float current = scrollRect->GetNormalizedPosition(GetAxis());
        // With a unit of 0.25, a position of 0.6 is 2.4 cells along and goes to 2 cells, which is
        // 0.5.
        TweenPosition(current, unit * Round(current / unit), snapTweenTime);
    }
}

void LoopScrollLogic::BuildBand(ScrollRectLogic& rect, const Handle<RectTransform>& root, BandGaps gaps) {
    scrollRect = &rect;
    loopRootRect = root;
    childSize = prefabSize[GetAxis()];
    // Written so that NaN fails as well as zero, because the cell count below divides by this
    // size.
    if (!(childSize > 0.0f)) {
        return;
    }
    const float viewSize = rect.GetViewRect()->GetSize()[GetAxis()];
    const int childCount = WrappingAdd(CeilToInt(viewSize / childSize), kSpareCells);
    for (int place = 0; place < childCount; ++place) {
        const Handle<GameObject> cell = CreateCell();
        if (!cell) {
            return;
        }
        cell->SetName(Format("{0}{1}", cell->GetName(), place));
        cells.push_back(cell);
    }
    const auto count = static_cast<float>(cells.size());
    const float length = childSize * count + gaps.spacing * std::max(count - 1.0f, 0.0f) + gaps.padding;
    // A view of 500 and cells of 100 without gaps take 5 + 4 cells, 900 long, which leaves 400 to
    // move.
    moveDistance = length - viewSize;
    for (const Handle<RectTransform>& holder : {root, rect.GetContent()}) {
        holder->SetSizeDelta(WithAxis(holder->GetSizeDelta(), GetAxis(), length));
    }
}

void LoopScrollLogic::UpdateBand() {
    if (!HasBand()) {
        return;
    }
    SampleSpeed();
    KeepNearMiddle();
    if (std::abs(speed) < startSnapSpeed && needSnap && !isDragging) {
        // Falls first, so that one release snaps once. If a flush has just cleared the band, Snap
        // finds a unit of 0 and does nothing.
        needSnap = false;
        Snap();
    }
}

void LoopScrollLogic::StartMove(float stepCount, float duration, std::function<void()> callback) {
    if (!scrollRect) {
        return;
    }
    needSnap = false;
    const float current = scrollRect->GetNormalizedPosition(GetAxis());
    const float distance = GetSingleChildNormalizePos() * stepCount;
    const Tween tween = TweenPosition(current, current + distance, duration);
    moveTweens.push_back(tween);
    // Moves can overlap, and only the end of the last one arms the snap. The callback comes after
    // that, because it may start another move, which disarms it again.
    tween.OnComplete([this, tween, callback = std::move(callback)] {
        std::erase(moveTweens, tween);
        if (moveTweens.empty()) {
            needSnap = true;
        }
        if (callback) {
            callback();
        }
    });
}

void LoopScrollLogic::KillMoves() {
    for (const Tween& tween : std::exchange(moveTweens, {})) {
        tween.Kill();
    }
}

void LoopScrollLogic::SetDragging(bool value) {
    isDragging = value;
    needSnap = !value;
}

void LoopScrollLogic::ClearBand() {
    KillMoves();
    scrollRect = nullptr;
    cells.clear();
    flushAction = nullptr;
}

bool LoopScrollLogic::HasBand() const {
    // The test for cells comes first: scrollRect is set before the first cell is added and is null
    // once ClearBand has run.
    return !cells.empty() && loopRootRect && scrollRect->GetContent();
}

void LoopScrollLogic::KeepNearMiddle() {
    const Vector2 shift = scrollRect->GetContent()->GetAnchoredPosition() + loopRootRect->GetAnchoredPosition();
    const float progress = isVertical ? shift.y : -shift.x;
    // With cells of 100 and a distance of 400, a progress of 310 leads by 310 - 90 = 220, over the
    // limit of 200. One turn moves the root by a cell and so cuts the lead by two cells, which is
    // why the turns are halved: here 1, leaving a lead of 20.
    const float lead = progress - (moveDistance - progress);
    if (std::abs(lead) <= 2.0f * childSize) {
        return;
    }
    // A flush may release the view.
    for (int turns = FloorToInt(std::abs(lead) / childSize * 0.5f); turns > 0 && HasBand(); --turns) {
        if (lead > 0.0f) {
            MoveCellToBottom();
        } else {
            MoveCellToTop();
        }
    }
}

void LoopScrollLogic::MoveCellToBottom() {
    cells.push_back(cells.front());
    cells.pop_front();
    if (cells.back()) {
        cells.back()->GetTransform()->SetAsLastSibling();
    }
    ShiftRoot(1.0f);
    firstGoIndex = WrappingAdd(firstGoIndex, 1);
    // Needs the raised index: with 9 cells and a first index that goes from 0 to 1, the moved cell
    // becomes 9.
    FlushItem(cells.back(), WrappingAdd(firstGoIndex, CountOf(cells) - 1));
}

void LoopScrollLogic::MoveCellToTop() {
    cells.push_front(cells.back());
    cells.pop_back();
    if (cells.front()) {
        cells.front()->GetTransform()->SetAsFirstSibling();
    }
    ShiftRoot(-1.0f);
    firstGoIndex = WrappingAdd(firstGoIndex, -1);
    FlushItem(cells.front(), firstGoIndex);
}

void LoopScrollLogic::ShiftRoot(float cellCount) {
    const Vector2 onwards = isVertical ? Vector2::kDown : Vector2::kRight;
    loopRootRect->SetAnchoredPosition(loopRootRect->GetAnchoredPosition() + onwards * (childSize * cellCount));
    OnCellsReordered();
}

// Cell and listener are held as copies, since the listener may call ClearBand, which empties both
// members while it runs.
void LoopScrollLogic::FlushItem(Handle<GameObject> cell, int index) const {
    if (const FlushAction flush = flushAction; flush && cell) {
        flush(cell, index);
    }
}

void LoopScrollLogic::SampleSpeed() {
    const float now = Time::GetUnscaledTime();
    if (now - lastCalSpeedTime > kSpeedSampleSeconds) {
        const float position = scrollRect->GetContent()->GetAnchoredPosition()[GetAxis()];
        // A shift of 10 since the last sample counts as 200 a second, under the default
        // startSnapSpeed.
        speed = (lastPos - position) / kSpeedSampleSeconds;
        lastPos = position;
        lastCalSpeedTime = now;
    }
}

}  // namespace Vellum
