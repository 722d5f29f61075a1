/*
 * Applies the component shortcuts to interface widgets and builds the entrance and press effects
 * from them. TweenProperty gives a tween its target, id and owner. The scroll tween is made
 * directly and gets none of these, so its setter checks the handle itself.
 */
#include "engine/tween/widget_tweens.h"

#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"

namespace Vellum {

Tween TweenGroupAlpha(CanvasGroup& group, float end, float duration) {
    return TweenProperty(group, &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha, end, duration);
}

Tween TweenGraphicColor(Graphic& graphic, Color end, float duration) {
    return TweenProperty(graphic, &Graphic::GetColor, &Graphic::SetColor, end, duration);
}

Tween TweenGraphicAlpha(Graphic& graphic, float end, float duration) {
    const auto get = [](const Graphic& target) { return target.GetColor().a; };
    // Takes the colour anew at each step, so a change of red, green or blue during the fade
    // survives.
    const auto set = [](Graphic& target, float alpha) { target.SetColor(target.GetColor().WithAlpha(alpha)); };
    return TweenProperty(graphic, get, set, end, duration);
}

Tween TweenFillAmount(Image& image, float end, float duration) {
    return TweenProperty(image, &Image::GetFillAmount, &Image::SetFillAmount, Clamp01(end), duration);
}

Tween TweenSliderValue(Slider& slider, float end, float duration) {
    return TweenProperty(slider, &Slider::GetValue, &Slider::SetValue, end, duration);
}

Tween TweenScrollPosition(ScrollRect& scrollRect, int axis, float from, float to, float duration) {
    const auto move = [target = Handle<ScrollRect>(&scrollRect), axis](float value) {
        if (target) {
            target->SetNormalizedPosition(value, axis);
        }
    };
    return Tweens::FromTo(from, to, duration, move);
}

}  // namespace Vellum

namespace Vellum {

EntranceTweens TweenEntrance(RectTransform& rect, CanvasGroup* group, const Entrance& entrance) {
    constexpr Vector2 kSides[] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
    // Read before the element is moved, because the slide ends here.
    const Vector2 place = rect.GetAnchoredPosition();
    const bool isSide = entrance.side >= 0 && entrance.side < static_cast<int>(std::size(kSides));
    // Side 0 with distance 100 moves an element from (20, 0) to (-80, 0).
    rect.SetAnchoredPosition(isSide ? place + kSides[entrance.side] * entrance.distance : Vector2::kZero);
    EntranceTweens tweens;
    if (group) {
        // Set now, as the fade takes its first step only in a later update and the group would
        // keep its old alpha until then.
        group->SetAlpha(0.0f);
        tweens.fade = TweenGroupAlpha(*group, 1.0f, entrance.moveTime).SetEase(entrance.alphaEase);
    }
    tweens.slide = TweenAnchoredPosition(rect, place, entrance.moveTime).SetEase(entrance.ease);
    return tweens;
}

Tween TweenPressScale(Transform& transform, float scale) {
    constexpr float kPressSeconds = 0.05f;
    // Leaves an earlier scale tween running. This one was made later, steps after it and so has
    // the last word.
    return TweenScale(transform, Vector3::kOne * scale, kPressSeconds);
}

}  // namespace Vellum
