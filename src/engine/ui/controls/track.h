#pragma once

#include "base/enum_names.h"
#include "base/handle.h"

// What sliders and scrollbars share: parts that move along one axis of their parent's rectangle.

namespace Vellum {

class RectTransform;

LIGHTFOOT_ENUM(SliderDirection, int, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

constexpr int GetAxisOf(SliderDirection direction) {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
}

constexpr bool IsReversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

/// Empty without a part, or for one whose parent has no rectangle.
Handle<RectTransform> GetTrackOf(const Handle<RectTransform>& part);

/// Stretches a part between two shares of its track, which count in the given direction.
void PlaceOnTrack(const Handle<RectTransform>& part, SliderDirection direction, float from, float to);

}  // namespace Vellum
