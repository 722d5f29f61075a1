/*
 * Finds the rectangle a part moves in, and sets the part's anchors to a span of it along one axis,
 * while the other axis is filled from 0 to 1.
 */
#include "engine/ui/controls/track.h"

#include "engine/scene/rect_transform.h"

namespace Vellum {

Handle<RectTransform> GetTrackOf(const Handle<RectTransform>& part) {
    return part ? part->GetParent().As<RectTransform>() : nullptr;
}

void PlaceOnTrack(const Handle<RectTransform>& part, SliderDirection direction, float from, float to) {
    if (!GetTrackOf(part)) {
        return;
    }
    Vector2 min = Vector2::kZero;
    Vector2 max = Vector2::kOne;
    // Reversing also swaps the ends, so min stays below max: 0 to 0.25 becomes 0.75 to 1.
    min[GetAxisOf(direction)] = IsReversed(direction) ? 1.0f - to : from;
    max[GetAxisOf(direction)] = IsReversed(direction) ? 1.0f - from : to;
    part->SetAnchorMin(min);
    part->SetAnchorMax(max);
}

}  // namespace Vellum
