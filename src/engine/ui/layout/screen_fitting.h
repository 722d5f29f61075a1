#pragma once

#include <optional>

#include "engine/scene/rect_transform.h"

// How interfaces are fitted to the shape of the screen.

namespace Vellum {

/// A canvas scaler's match: 1, the height, on a screen that is wider than the reference, else 0.
float ChooseScreenMatch(Vector2 screenSize, Vector2 referenceResolution);

void StretchOverParent(RectTransform& rect);

/// Scales a picture evenly until it covers an area of that size. It is made smaller only if `mayShrink`.
void ScaleToCover(RectTransform& picture, Vector2 areaSize, bool mayShrink);

/// The part of the screen that is clear of notches, in the units of a canvas's reference resolution.
struct ReferenceSafeArea {
    /// Takes the area as the host reports it, against the host's resolution. Returns whether the panel has to be
    /// inset anew. One that reaches out of its parent on the left is left alone.
    bool Update(const Rect& safeArea, Vector2 resolution, const RectTransform& panel);

    /// Insets a panel that is stretched over its parent. Returns the reference resolution that makes up for half of
    /// the lost width, or nothing while no area is known.
    std::optional<Vector2> Inset(RectTransform& panel) const;

    Vector2 referenceResolution;
    Rect area;
};

}  // namespace Vellum
