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

/// Keeps a panel that is stretched over its parent inside the screen's safe area, and widens the canvas scaler on the
/// parent by half the width lost. The host finds the panel and the scalers and asks the device for the area; all of
/// one host's adapters share one ReferenceSafeArea for the whole process. Main thread only.
class SafeAreaLogic {
protected:
    ~SafeAreaLogic() = default;

    virtual ReferenceSafeArea& GetSharedArea() const = 0;

    /// The reference resolution of the nearest canvas scaler above the panel, or nothing without one.
    virtual std::optional<Vector2> FindScalerAbove() const = 0;

    /// Gives the canvas scaler on the panel's parent that reference resolution; nothing without parent or scaler.
    virtual void WidenParentScaler(Vector2 referenceResolution) = 0;

    /// Stretches the panel over its parent, takes the reference resolution of the scaler above it while none is known,
    /// and insets the panel by the last area that any adapter of the host computed.
    void WakePanel(RectTransform& panel);

    /// Takes the area as the host reports it, against the host's resolution, and insets the panel when the area is new
    /// to it. Returns whether it did.
    bool ApplySafeArea(RectTransform& panel, const Rect& safeArea, Vector2 resolution);

private:
    void AdjustLayout(RectTransform& panel);
};

}  // namespace Vellum
