#pragma once

#include <optional>

#include "base/handle.h"
#include "engine/math/rect.h"

// The geometry of rectangle masks, for whichever toolkit has them. Padding is (left, bottom, right, top).

namespace Vellum {

class Camera;
class RectTransform;
class Transform;

/// From the lower left corner to the upper right, in the local space of another transform.
Rect GetRectInSpaceOf(const RectTransform& rect, const Transform& space);

/// The size may come out negative.
Rect InsetRect(const Rect& rect, const Vector4& padding);

/// Nothing when they share no area, as when either has a negative size.
std::optional<Rect> IntersectRects(const Rect& first, const Rect& second);

bool PaddedRectContainsScreenPoint(const RectTransform& rect, const Vector4& padding, Vector2 screenPoint,
                                   const Handle<Camera>& camera);

}  // namespace Vellum
