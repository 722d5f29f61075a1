#pragma once

#include "base/routine.h"
#include "engine/ui/controls/track.h"
#include "engine/ui/events/event_data.h"

namespace Vellum {

/// A scrollbar's value, how pointers and keys change it, and the place of its handle within the handle's parent. The
/// host decides which input counts, and raises the event.
class ScrollbarLogic {
public:
    using Direction = SliderDirection;
    static constexpr float kDefaultSize = 0.2f;

    /// Stores any value; only the handle's place is clamped.
    void SetValue(float input, bool sendCallback = true);
    void SetSize(float input);
    float GetStepSize() const;
    void UpdateVisuals() const;

    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float value = 0.0f;

    /// The handle's share of its parent.
    float size = kDefaultSize;

    /// Only sets the step of the arrow keys.
    int numberOfSteps = 0;

protected:
    ~ScrollbarLogic() = default;

    virtual void AnnounceValue() = 0;

    /// Pages towards the press at the end of each frame, while isPointerDownAndNotDragging is set. The host stops the
    /// routine before it goes.
    Routine ClickRepeat(Vector2 pressPosition, Handle<Camera> camera);
    void GrabHandle(const PointerEventData& pointer);
    void UpdateDrag(const PointerEventData& pointer);
    void Step(MoveDirection move);

    bool isPointerDownAndNotDragging = false;

private:
    void PageTowards(Vector2 screenPoint, const Handle<Camera>& camera);

    /// From the middle of the handle to where it was taken hold of.
    Vector2 grabOffset;
};

}  // namespace Vellum
