#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/ui/controls/track.h"

namespace Vellum {

struct PointerEventData;

/// A slider's value, how pointers change it and how it is shown. Its host decides when, and raises the events.
/// The fill and the handle each move within their parent's rectangle.
class SliderLogic {
public:
    /// Clamps and rounds the input. Returns whether that changed the value.
    bool SetValue(float input);

    /// Between the bounds, in [0, 1].
    float GetNormalizedValue() const;
    float ValueAt(float normalized) const;

    /// These return the value that the pointer asks for. A press on the handle only takes hold of it.
    std::optional<float> Press(const PointerEventData& pointer);
    std::optional<float> Drag(const PointerEventData& pointer) const;

    /// Anchors the fill and the handle. A fill that shows the value by itself, as a filled image does, is left whole.
    void PlaceParts(bool stretchesFill) const;

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 0.0f;
    bool wholeNumbers = false;
    float value = 0.0f;

private:
    Vector2 grabOffset;
};

}  // namespace Vellum
