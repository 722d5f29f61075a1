#pragma once

#include <array>

#include "base/event.h"
#include "engine/math/geometry.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {

class ScrollbarLogic;

/// How a scroll rect moves, and what it does with its scrollbars.
struct ScrollSettings {
    LIGHTFOOT_MEMBER_ENUM(MovementType, int, Unrestricted, Elastic, Clamped);
    LIGHTFOOT_MEMBER_ENUM(ScrollbarVisibility, int, Permanent, AutoHide, AutoHideAndExpandViewport);

    /// Elastic on both axes, with inertia: what a template gets where it is silent.
    static ScrollSettings Usual();

    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

    bool horizontal = false;
    bool vertical = false;
    MovementType movementType = MovementType::Unrestricted;

    /// The smooth time of the spring at the edges.
    float elasticity = 0.0f;
    bool inertia = false;

    /// The share of the velocity that is left after a second of gliding.
    float decelerationRate = 0.0f;

    /// Only shown by the inspector.
    float scrollSensitivity = 0.0f;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
};

/// Moves a content within a view: drag, glide, spring and scrollbars. Axis 0 is horizontal. Without a content nothing
/// moves.
class ScrollRectLogic : public ScrollSettings {
public:
    const Handle<RectTransform>& GetContent() const { return content; }
    void SetContent(const Handle<RectTransform>& value) { content = value; }

    /// The linked viewport, which may be empty.
    const Handle<RectTransform>& GetViewPort() const { return viewport; }

    /// The viewport, or else the scroll rect's own rectangle.
    Handle<RectTransform> GetViewRect() const { return viewport ? viewport : GetOwnRect(); }

    /// Content units a second.
    Vector2 GetVelocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }

    /// 0 with the content's left or bottom edge at the view's, 1 with the opposite edges together. Never clamped.
    float GetNormalizedPosition(int axis);
    Vector2 GetNormalizedPosition() { return {GetNormalizedPosition(0), GetNormalizedPosition(1)}; }
    float GetHorizontalNormalizedPosition() { return GetNormalizedPosition(0); }
    float GetVerticalNormalizedPosition() { return GetNormalizedPosition(1); }

    /// A write that moves the content also stops its glide along that axis.
    void SetNormalizedPosition(float value, int axis);
    void SetNormalizedPosition(Vector2 value);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    /// An axis that is switched off keeps its coordinate.
    void SetContentAnchoredPosition(Vector2 position);

    /// For whoever has just moved the content by `shift` unseen: a drag carries on from the new place.
    void RebaseMotion(Vector2 shift);

    /// Whether the content was larger than the view when both were last measured.
    bool IsScrollingNeeded(int axis) const;

protected:
    /// A linked scrollbar, or nothing.
    struct Bar {
        explicit operator bool() const { return logic != nullptr; }

        ScrollbarLogic* logic = nullptr;
        Handle<RectTransform> rect;
    };

    static constexpr EventKinds kHandledEvents{EventTriggerType::InitializePotentialDrag, EventTriggerType::BeginDrag,
                                               EventTriggerType::Drag, EventTriggerType::EndDrag};

    ~ScrollRectLogic() = default;

    virtual Handle<RectTransform> GetOwnRect() const = 0;
    virtual Bar FindScrollbar(int axis) const = 0;
    virtual void SetScrollbarActive(int axis, bool isActive) = 0;
    virtual void RebuildContentLayout() = 0;
    virtual void AnnounceValue(Vector2 normalizedPosition) = 0;

    // These four ignore all but the primary button.
    void Press(const PointerEventData& pointer);
    void BeginDrag(const PointerEventData& pointer);
    void Drag(const PointerEventData& pointer);
    void EndDrag(const PointerEventData& pointer);
    void StopMoving();

    /// The frame's work, after all updates.
    void Advance(float deltaTime);

    /// What the host adds to a scrollbar's event while it is enabled.
    Delegate<void(float)> GetScrollbarListener(int axis);

    /// Sizes the viewport and the scrollbars around each other.
    void FitScrollbars();

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;

private:
    void MeasureBounds();
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 Coast(Vector2 offset, float deltaTime);
    float CoastAlong(int axis, float offset, float deltaTime);
    void ReportChange(Vector2 offset);

    void UpdateScrollbars(Vector2 offset);
    void UpdateScrollbarVisibility(int axis);
    ScrollbarVisibility GetVisibility(int axis) const;
    bool ExpandsViewport(int axis) const;
    float GetThickness(int axis) const;
    void FitViewport();
    void MakeRoomFor(int axis);
    void ShortenScrollbar(int axis);

    // In the view's local space. The content's box is padded to at least the view's size.
    Bounds contentBounds;
    Bounds viewBounds;

    // As last reported.
    Bounds prevContentBounds;
    Bounds prevViewBounds;
    Vector2 prevPosition;

    Vector2 velocity;
    Vector2 pointerStartLocalCursor;
    Vector2 contentStartPosition;
    bool isDragging = false;
    bool isUpdatingScrollbars = false;
};

}  // namespace Vellum
