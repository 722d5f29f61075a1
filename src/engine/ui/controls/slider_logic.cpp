/*
 * Turns pointer positions into slider values, and the value into anchors for the fill and the
 * handle. Press and Drag only return the value they work out; it takes effect once it is passed to
 * SetValue, and shows once PlaceParts runs. Press also stores the grab offset that later drags
 * subtract, so it has to come before them.
 */
#include "engine/ui/controls/slider_logic.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/events/event_data.h"

namespace Vellum {

bool SliderLogic::SetValue(float input) {
    const float clamped = Clamp(input, minValue, maxValue);
    const float result = wholeNumbers ? Round(clamped) : clamped;
    // The comparison is with the clamped and rounded result, so input beyond a bound reports no
    // change when the value is already at that bound.
    return std::exchange(value, result) != result;
}

float SliderLogic::GetNormalizedValue() const {
    // Bounds that coincide leave no range to divide by, so the share is 0.
    return Approximately(minValue, maxValue) ? 0.0f : InverseLerp(minValue, maxValue, value);
}

float SliderLogic::ValueAt(float normalized) const {
    return Lerp(minValue, maxValue, normalized);
}

std::optional<float> SliderLogic::Press(const PointerEventData& pointer) {
    grabOffset = Vector2::kZero;
    const Vector2 point = pointer.pointerPressRaycast.screenPosition;
    if (!GetTrackOf(handleRect) ||
        !RectTransformUtility::RectangleContainsScreenPoint(*handleRect, point, pointer.GetEnterEventCamera())) {
        // A press beside the handle moves the value there at once, with the offset still zero from
        // above.
        return Drag(pointer);
    }
    grabOffset =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect, point, pointer.GetPressEventCamera())
            .value_or(Vector2::kZero);
    return std::nullopt;
}

std::optional<float> SliderLogic::Drag(const PointerEventData& pointer) const {
    // The fill's parent serves as the track only when the handle has none.
    const Handle<RectTransform> track = GetTrackOf(GetTrackOf(handleRect) ? handleRect : fillRect);
    const int axis = GetAxisOf(direction);
    if (!track || !(track->GetSize()[axis] > 0.0f)) {
        return std::nullopt;
    }
    const std::optional<Vector2> point = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *track, pointer.position, pointer.GetPressEventCamera());
    if (!point) {
        return std::nullopt;
    }
    // On a track 200 wide, a point 60 from its start with an offset of 10 gives 0.25, or 0.75 once
    // reversed.
    const float share = Clamp01((*point - track->GetRect().Min() - grabOffset)[axis] / track->GetSize()[axis]);
    return ValueAt(IsReversed(direction) ? 1.0f - share : share);
}

void SliderLogic::PlaceParts(bool stretchesFill) const {
    const float share = GetNormalizedValue();
    PlaceOnTrack(fillRect, direction, 0.0f, stretchesFill ? share : 1.0f);
    PlaceOnTrack(handleRect, direction, share, share);
}

}  // namespace Vellum
