#pragma once

#include "engine/tween/tween_shortcuts.h"

// The shortcuts of tween_shortcuts.h, for the interface's components.

namespace Vellum {

class CanvasGroup;
class RectTransform;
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

/// How an element enters its place: from `distance` beyond it on one side, `side` counting left, right, above and
/// below. With any other side it starts at its parent's origin.
struct Entrance {
    int side = 0;
    float distance = 0.0f;
    Ease ease = Ease::Default;
    Ease alphaEase = Ease::Default;
    float moveTime = 0.0f;
};

/// The fade is empty without a group.
struct EntranceTweens {
    Tween fade;
    Tween slide;
};

/// Puts the element at its start at once, and the group's alpha at 0, then slides it home and fades the group in. The
/// place is read now, so an earlier entrance must have ended.
EntranceTweens TweenEntrance(RectTransform& rect, CanvasGroup* group, const Entrance& entrance);

/// The normalized position along an axis, ending exactly at `to`. A scroll rect destroyed meanwhile is left alone and
/// the tween still completes, so a caller whose completion dies with the scroll rect gives it that owner.
Tween TweenScrollPosition(ScrollRect& scrollRect, int axis, float from, float to, float duration);

}  // namespace Vellum
