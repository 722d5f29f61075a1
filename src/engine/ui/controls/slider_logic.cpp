#include "engine/ui/controls/slider_logic.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/events/event_data.h"

namespace Vellum {
namespace {

Handle<RectTransform> GetContainerOf(const Handle<RectTransform>& part) {
    return part ? part->GetParent().As<RectTransform>() : nullptr;
}

void Anchor(const Handle<RectTransform>& part, int axis, float from, float to) {
    Vector2 min = Vector2::kZero;
    Vector2 max = Vector2::kOne;
    min[axis] = from;
    max[axis] = to;
    if (GetContainerOf(part)) {
        part->SetAnchorMin(min);
        part->SetAnchorMax(max);
    }
}

}  // namespace

bool SliderLogic::SetValue(float input) {
    const float clamped = Clamp(input, minValue, maxValue);
    const float result = wholeNumbers ? Round(clamped) : clamped;
    return std::exchange(value, result) != result;
}

float SliderLogic::GetNormalizedValue() const {
    return Approximately(minValue, maxValue) ? 0.0f : InverseLerp(minValue, maxValue, value);
}

float SliderLogic::ValueAt(float normalized) const {
    return Lerp(minValue, maxValue, normalized);
}

std::optional<float> SliderLogic::Press(const PointerEventData& pointer) {
    grabOffset = Vector2::kZero;
    const Vector2 point = pointer.pointerPressRaycast.screenPosition;
    if (!GetContainerOf(handleRect) ||
        !RectTransformUtility::RectangleContainsScreenPoint(*handleRect, point, pointer.GetEnterEventCamera())) {
        return Drag(pointer);
    }
    grabOffset =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect, point, pointer.GetPressEventCamera())
            .value_or(Vector2::kZero);
    return std::nullopt;
}

std::optional<float> SliderLogic::Drag(const PointerEventData& pointer) const {
    const Handle<RectTransform> track = GetContainerOf(GetContainerOf(handleRect) ? handleRect : fillRect);
    const int axis = GetAxis();
    if (!track || !(track->GetSize()[axis] > 0.0f)) {
        return std::nullopt;
    }
    const std::optional<Vector2> point = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *track, pointer.position, pointer.GetPressEventCamera());
    if (!point) {
        return std::nullopt;
    }
    const float share = Clamp01((*point - track->GetRect().Min() - grabOffset)[axis] / track->GetSize()[axis]);
    return ValueAt(IsReversed() ? 1.0f - share : share);
}

void SliderLogic::PlaceParts(bool stretchesFill) const {
    const float share = GetNormalizedValue();
    const float filled = stretchesFill ? share : 1.0f;
    const float handlePlace = IsReversed() ? 1.0f - share : share;
    Anchor(fillRect, GetAxis(), IsReversed() ? 1.0f - filled : 0.0f, IsReversed() ? 1.0f : filled);
    Anchor(handleRect, GetAxis(), handlePlace, handlePlace);
}

int SliderLogic::GetAxis() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
}

bool SliderLogic::IsReversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

}  // namespace Vellum
