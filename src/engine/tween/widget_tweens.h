#pragma once

#include "engine/tween/tween_shortcuts.h"

// The shortcuts of tween_shortcuts.h, for the interface's components.

namespace Vellum {

class CanvasGroup;
class Graphic;
class Image;
class ScrollRect;
class Slider;

Tween TweenGroupAlpha(CanvasGroup& group, float end, float duration);
Tween TweenGraphicColor(Graphic& graphic, Color end, float duration);

/// Leaves red, green and blue to others.
Tween TweenGraphicAlpha(Graphic& graphic, float end, float duration);
Tween TweenFillAmount(Image& image, float end, float duration);
Tween TweenSliderValue(Slider& slider, float end, float duration);

/// Scales evenly to `scale` in the short time that a press or a release of a button shows.
Tween TweenPressScale(Transform& transform, float scale);

/// The normalized position along an axis.
Tween TweenScrollPosition(ScrollRect& scrollRect, int axis, float from, float to, float duration);

}  // namespace Vellum
