/*
 * Moves a content under a view by drag, glide and spring, and keeps the scrollbars in step.
 * Everything rests on two boxes in the view's local space, which go stale whenever something
 * moves, so methods measure again before they compute and after they write. Drag sets the position
 * from where the drag began, while Advance, once a frame, coasts an idle content or learns the
 * speed of a dragged one, then reports if anything differs from the last report. A scrollbar's
 * value comes back through its listener, which is muted while the bars are being written.
 * FitScrollbars is the separate layout pass.
 */
#include "engine/ui/controls/scroll_rect_logic.h"

#include "base/scope_exit.h"
#include "engine/math/scalar.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/controls/scrollbar_logic.h"
#include "engine/ui/controls/with_axis.h"

namespace Vellum {
namespace {

// Below these, a resting scroll rect stays quiet.
constexpr float kLeastOffset = 0.001f;
constexpr float kLeastDistance = 0.01f;
constexpr float kLeastSpeed = 1.0f;

constexpr float kRubberGive = 0.55f;
constexpr float kVelocityFollowRate = 10.0f;
constexpr int kAxes[] = {0, 1};

/// Grows with the stretch, and never reaches the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // With a view of 100, a stretch of 100 gives 1 - 1 / 1.55, about 0.355, so the content follows
    // by 35.5.
    return Sign(overStretching) * (1.0f - 1.0f / (std::abs(overStretching) * kRubberGive / viewSize + 1.0f)) * viewSize;
}

float StopWhenSlow(float speed) {
    return std::abs(speed) < kLeastSpeed ? 0.0f : speed;
}

bool IsPrimary(const PointerEventData& pointer) {
    return pointer.button == PointerEventData::InputButton::Left;
}

std::optional<Vector2> LocatePointer(const RectTransform& view, const PointerEventData& pointer) {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(view, pointer.position,
                                                                    pointer.GetPressEventCamera());
}

}  // namespace

ScrollSettings ScrollSettings::Usual() {
    return {.horizontal = true,
            .vertical = true,
            .movementType = MovementType::Elastic,
            .elasticity = 0.1f,
            .inertia = true,
            .decelerationRate = 0.135f,
            .scrollSensitivity = 1.0f};
}

// With a view of 100 from -50 and a content of 300 from -150, 100 of the 200 hidden units have
// passed, which gives 0.5.
float ScrollRectLogic::GetNormalizedPosition(int axis) {
    UpdateBounds();
    const float contentSize = contentBounds.Size()[axis];
    const float viewSize = viewBounds.Size()[axis];
    const float passed = viewBounds.Min()[axis] - contentBounds.Min()[axis];
    // UpdateBounds pads a small content to the view's size, so the division below would be by
    // about zero. The answer is then one end or the other.
    if (contentSize <= viewSize || Approximately(contentSize, viewSize)) {
        return passed > 0.0f ? 1.0f : 0.0f;
    }
    return passed / (contentSize - viewSize);
}

void ScrollRectLogic::SetNormalizedPosition(float value, int axis) {
    if (!content) {
        return;
    }
    UpdateBounds();
    const float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    const Vector2 position = content->GetAnchoredPosition();
    // Shifts the content so that its lower edge lies value * hidden before the view's. The
    // distance is in the view's local space but is added to an anchored position, so both must
    // share one scale.
    const float target = position[axis] + (viewBounds.Min()[axis] - value * hidden) - contentBounds.Min()[axis];
    // A smaller move is dropped and leaves the glide running, so writing back the current value
    // does not stop the content.
    if (std::abs(target - position[axis]) > kLeastDistance) {
        content->SetAnchoredPosition(WithAxis(position, axis, target));
        velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRectLogic::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRectLogic::SetContentAnchoredPosition(Vector2 position) {
    if (!content) {
        return;
    }
    const Vector2 current = content->GetAnchoredPosition();
    const Vector2 allowed{horizontal ? position.x : current.x, vertical ? position.y : current.y};
    if (allowed != current) {
        content->SetAnchoredPosition(allowed);
        UpdateBounds();
    }
}

// Without the shift of contentStartPosition the next Drag would undo the move, and without that of
// prevPosition Advance would take it for drag speed.
void ScrollRectLogic::RebaseMotion(Vector2 shift) {
    contentStartPosition += shift;
    prevPosition += shift;
}

bool ScrollRectLogic::IsScrollingNeeded(int axis) const {
    return contentBounds.Size()[axis] > viewBounds.Size()[axis] + kLeastDistance;
}

void ScrollRectLogic::Press(const PointerEventData& pointer) {
    if (IsPrimary(pointer)) {
        velocity = {};
    }
}

void ScrollRectLogic::BeginDrag(const PointerEventData& pointer) {
    const Handle<RectTransform> view = GetViewRect();
    if (!IsPrimary(pointer) || !content || !view) {
        return;
    }
    UpdateBounds();
    // If the pointer misses the view's plane, the drag counts from the origin of the view's local
    // space.
    pointerStartLocalCursor = LocatePointer(*view, pointer).value_or(Vector2());
    contentStartPosition = content->GetAnchoredPosition();
    isDragging = true;
}

void ScrollRectLogic::Drag(const PointerEventData& pointer) {
    if (!isDragging || !IsPrimary(pointer) || !content) {
        return;
    }
    const std::optional<Vector2> cursor = LocatePointer(*GetViewRect(), pointer);
    if (!cursor) {
        return;
    }
    UpdateBounds();
    // Counted from the start of the drag and not from the last event, so the rubber band's
    // resistance does not pile up from one event to the next.
    Vector2 position = contentStartPosition + (*cursor - pointerStartLocalCursor);
    // The boxes describe the content where it is now, so the offset is asked for the difference
    // between the wanted and the present position.
    const Vector2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    position += offset;
    for (const int axis : kAxes) {
        if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
            // The position now sits at the edge, and this lets it out again by a damped part.
            // Pulled 100 past the edge of a view of 100, the offset is -100 and the content ends
            // 35.5 past it.
            position[axis] -= RubberDelta(offset[axis], viewBounds.Size()[axis]);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRectLogic::EndDrag(const PointerEventData& pointer) {
    if (IsPrimary(pointer)) {
        isDragging = false;
    }
}

void ScrollRectLogic::StopMoving() {
    isDragging = false;
    velocity = {};
}

void ScrollRectLogic::Advance(float deltaTime) {
    if (!content) {
        return;
    }
    UpdateBounds();
    Vector2 offset = CalculateOffset({});
    if (!isDragging && (offset != Vector2::kZero || velocity != Vector2::kZero)) {
        offset = Coast(offset, deltaTime);
    }
    // The measured speed is blended in, so that one uneven frame does not decide the glide after
    // release: a frame of 0.02 s moves the velocity by 0.2 of the difference. A zero frame time
    // would divide by zero.
    if (isDragging && inertia && deltaTime > 0.0f) {
        const Vector2 dragVelocity = (content->GetAnchoredPosition() - prevPosition) / deltaTime;
        velocity = Vector2::Lerp(velocity, dragVelocity, deltaTime * kVelocityFollowRate);
    }
    if (viewBounds != prevViewBounds || contentBounds != prevContentBounds ||
        content->GetAnchoredPosition() != prevPosition) {
        ReportChange(offset);
    }
    UpdateScrollbarVisibility(1);
    UpdateScrollbarVisibility(0);
}

// Takes the true sizes, without the padding that UpdateBounds adds. The content's corners go
// through world space, so a content that is turned or scaled against the view gets the upright box
// around it.
void ScrollRectLogic::MeasureBounds() {
    const Handle<RectTransform> view = GetViewRect();
    viewBounds = {};
    contentBounds = {};
    if (!view) {
        return;
    }
    const Rect rect = view->GetRect();
    viewBounds = Bounds::FromCenterSize(ToVector3(rect.Center()), ToVector3(rect.Size()));
    if (content) {
        const Matrix4x4 toView = view->GetWorldToLocalMatrix();
        RectTransform::Corners corners = content->GetWorldCorners();
        for (Vector3& corner : corners) {
            corner = toView.MultiplyPoint3x4(corner);
        }
        contentBounds = Bounds::Around(corners);
    }
}

void ScrollRectLogic::UpdateBounds() {
    MeasureBounds();
    if (!content) {
        return;
    }
    // A content that is smaller than the view counts as grown to fit, away from its pivot.
    for (const int axis : kAxes) {
        const float excess = viewBounds.Size()[axis] - contentBounds.Size()[axis];
        if (excess > 0.0f) {
            // For a content 60 high in a view of 100 with its pivot at the top (1), the excess is
            // 40 and the centre drops by 20. With half the height now 50 instead of 30, the top
            // edge stays in place and the bottom one moves down by 40.
            contentBounds.center[axis] -= excess * (content->GetPivot()[axis] - 0.5f);
            contentBounds.extents[axis] = viewBounds.extents[axis];
        }
    }
}

/// What would bring the content, moved by `delta`, back to the edges.
Vector2 ScrollRectLogic::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Vector2 toMin = viewBounds.Min().XY() - (contentBounds.Min().XY() + delta);
    const Vector2 toMax = viewBounds.Max().XY() - (contentBounds.Max().XY() + delta);
    for (const int axis : kAxes) {
        // If the content's lower edge lies 30 inside the view, toMin is -30 and the content has to
        // go back by 30. A gap at the upper edge gives a positive toMax in the same way.
        const float back = toMin[axis] < -kLeastOffset ? toMin[axis] : 0.0f;
        const float forth = toMax[axis] > kLeastOffset ? toMax[axis] : 0.0f;
        // The left and the top edge come first.
        const auto [first, second] = axis == 0 ? std::pair(back, forth) : std::pair(forth, back);
        if (Scrolls(axis)) {
            offset[axis] = first != 0.0f ? first : second;
        }
    }
    return offset;
}

/// One step of the glide or the spring. Returns the offset that the scrollbars are to show.
Vector2 ScrollRectLogic::Coast(Vector2 offset, float deltaTime) {
    Vector2 position{CoastAlong(0, offset.x, deltaTime), CoastAlong(1, offset.y, deltaTime)};
    if (movementType == MovementType::Clamped) {
        // The boxes still belong to the position before the step, so the step itself is passed as
        // the delta. The correction is added before the content is written, and the overshoot is
        // not shown.
        offset = CalculateOffset(position - content->GetAnchoredPosition());
        position += offset;
    }
    SetContentAnchoredPosition(position);
    return offset;
}

float ScrollRectLogic::CoastAlong(int axis, float offset, float deltaTime) {
    const float current = content->GetAnchoredPosition()[axis];
    // A reference into velocity: the spring reads and changes the same speed as the glide, so a
    // glide that runs over the edge carries its speed into the spring.
    float& speed = velocity[axis];
    if (movementType == MovementType::Elastic && offset != 0.0f) {
        const float next = SmoothDamp(current, current + offset, speed, elasticity, deltaTime);
        speed = StopWhenSlow(speed);
        return next;
    }
    // The power makes the decay independent of the frame rate: at a rate of 0.135, a speed of 1000
    // is 135 after one second, however many frames that took. Without inertia the content stops at
    // once.
    speed = inertia ? StopWhenSlow(speed * std::pow(decelerationRate, deltaTime)) : 0.0f;
    return current + speed * deltaTime;
}

void ScrollRectLogic::ReportChange(Vector2 offset) {
    UpdateScrollbars(offset);
    AnnounceValue(GetNormalizedPosition());
    // Stored after the announcement, so a move that a listener makes through this class counts as
    // reported and does not enter the drag speed.
    prevPosition = content ? content->GetAnchoredPosition() : Vector2();
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
}

Delegate<void(float)> ScrollRectLogic::GetScrollbarListener(int axis) {
    const auto follow = [this, axis](float value) {
        // In a long list, rounding alone would make the echo of our own value move the content and stop its glide.
        if (!isUpdatingScrollbars) {
            SetNormalizedPosition(value, axis);
        }
    };
    // The id is made of this object and the axis, so asking again for the same axis gives the same
    // id. The callback holds a bare pointer to this object, which must outlive it.
    return {DelegateId{this, static_cast<uint64_t>(axis)}, follow};
}

void ScrollRectLogic::UpdateScrollbars(Vector2 offset) {
    isUpdatingScrollbars = true;
    const ScopeExit leave([this] { isUpdatingScrollbars = false; });
    for (const int axis : kAxes) {
        if (const Bar bar = FindScrollbar(axis)) {
            const float contentSize = contentBounds.Size()[axis];
            // A stretch past the edge shrinks the handle: with a view of 100, a content of 400 and
            // an offset of 20, the size is 80 / 400 = 0.2 instead of 0.25.
            const float shown = viewBounds.Size()[axis] - std::abs(offset[axis]);
            bar.logic->SetSize(contentSize > 0.0f ? Clamp01(shown / contentSize) : 1.0f);
            bar.logic->SetValue(GetNormalizedPosition(axis));
        }
    }
}

void ScrollRectLogic::UpdateScrollbarVisibility(int axis) {
    const Bar bar = FindScrollbar(axis);
    // A permanent scrollbar depends on whether its axis is switched on, and the other kinds on
    // whether the content is larger than the view.
    const bool isShown =
        GetVisibility(axis) == ScrollbarVisibility::Permanent ? Scrolls(axis) : IsScrollingNeeded(axis);
    if (bar.rect && bar.rect->GetOwner().IsActiveSelf() != isShown) {
        SetScrollbarActive(axis, isShown);
    }
}

ScrollSettings::ScrollbarVisibility ScrollRectLogic::GetVisibility(int axis) const {
    return axis == 0 ? horizontalScrollbarVisibility : verticalScrollbarVisibility;
}

bool ScrollRectLogic::ExpandsViewport(int axis) const {
    const auto isChild = [this](const Handle<RectTransform>& rect) {
        return !rect || rect->GetParent().Get() == GetOwnRect().Get();
    };
    // The viewport and the linked scrollbars must all be direct children of the scroll rect, since
    // their sizes are set against the same parent. A scrollbar that is not linked does not stand
    // in the way.
    return GetVisibility(axis) == ScrollbarVisibility::AutoHideAndExpandViewport && FindScrollbar(axis).rect &&
           viewport && isChild(viewport) && isChild(FindScrollbar(0).rect) && isChild(FindScrollbar(1).rect);
}

// The size across the bar: the width of a vertical one, the height of a horizontal one. The bar
// must exist, which callers ensure by asking ExpandsViewport for the same axis first.
float ScrollRectLogic::GetThickness(int axis) const {
    return FindScrollbar(axis).rect->GetSize()[1 - axis];
}

void ScrollRectLogic::FitScrollbars() {
    UpdateBounds();
    if (ExpandsViewport(0) || ExpandsViewport(1)) {
        FitViewport();
        ShortenScrollbar(0);
        ShortenScrollbar(1);
    }
    MeasureBounds();
    UpdateScrollbars({});
}

// Starts from a viewport that fills its parent, so that room taken in an earlier pass does not
// count, and then gives up room bar by bar. Each step measures again, because the next decision
// depends on the space left.
void ScrollRectLogic::FitViewport() {
    viewport->SetAnchorMin(Vector2::kZero);
    viewport->SetAnchorMax(Vector2::kOne);
    viewport->SetSizeDelta({});
    viewport->SetAnchoredPosition({});
    RebuildContentLayout();
    MeasureBounds();

    if (ExpandsViewport(1) && IsScrollingNeeded(1)) {
        MakeRoomFor(1);
        // The view has just lost width, and the content's layout may depend on that width, so it
        // is rebuilt before the height and width are compared again.
        RebuildContentLayout();
        MeasureBounds();
    }
    if (ExpandsViewport(0) && IsScrollingNeeded(0)) {
        MakeRoomFor(0);
        MeasureBounds();
    }
    // The horizontal scrollbar may have taken just the room that made the vertical one needless.
    if (ExpandsViewport(1) && IsScrollingNeeded(1)) {
        MakeRoomFor(1);
    }
}

void ScrollRectLogic::MakeRoomFor(int axis) {
    // The anchors span the parent, so a size delta of -20 means 20 less than the parent. A
    // vertical bar takes width and a horizontal one height, hence the other axis.
    viewport->SetSizeDelta(WithAxis(viewport->GetSizeDelta(), 1 - axis, -GetThickness(axis)));
}

/// Stretches a scrollbar along its side, less the corner that the other one takes.
void ScrollRectLogic::ShortenScrollbar(int axis) {
    const int other = 1 - axis;
    const Handle<RectTransform> rect = FindScrollbar(axis).rect;
    if (!rect || !ExpandsViewport(other)) {
        return;
    }
    rect->SetAnchorMin(WithAxis(rect->GetAnchorMin(), axis, 0.0f));
    rect->SetAnchorMax(WithAxis(rect->GetAnchorMax(), axis, 1.0f));
    rect->SetAnchoredPosition(WithAxis(rect->GetAnchoredPosition(), axis, 0.0f));
    // With the anchors at both ends, the delta is the difference from the parent's length: 0 fills
    // the side, and minus the other bar's thickness leaves the corner free.
    rect->SetSizeDelta(WithAxis(rect->GetSizeDelta(), axis, IsScrollingNeeded(other) ? -GetThickness(other) : 0.0f));
}

}  // namespace Vellum
