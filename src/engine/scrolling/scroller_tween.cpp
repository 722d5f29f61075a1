#include "engine/scrolling/scroller_tween.h"

#include <array>
#include <cmath>
#include <numbers>

#include "base/numbers.h"
#include "engine/tween/ease.h"

namespace Vellum {
namespace {

/// The first of each family's three codes (in, out, in-out), in the scroller's order.
constexpr std::array kFamilies = {Ease::InQuad, Ease::InCubic, Ease::InQuart,  Ease::InQuint, Ease::InSine,
                                  Ease::InExpo, Ease::InCirc,  Ease::InBounce, Ease::InBack,  Ease::InElastic};
constexpr int kCodesPerFamily = 3;

/// A wobble that quickens as it dies away, around an overshoot.
float Spring(float t) {
    constexpr float kFirstRate = 0.2f;
    constexpr float kQuickening = 2.5f;
    constexpr float kDecay = 2.2f;
    constexpr float kOvershoot = 1.2f;
    const float wobble = std::sin(t * std::numbers::pi_v<float> * (kFirstRate + kQuickening * t * t * t));
    return (wobble * std::pow(1.0f - t, kDecay) + t) * (1.0f + kOvershoot * (1.0f - t));
}

/// Unlike the tweens' curve of that name, this one does not stretch its period.
float InOutElastic(float t) {
    return (EvaluateEase(Ease::InElastic, 2.0f * t) + EvaluateEase(Ease::OutElastic, 2.0f * t - 1.0f)) / 2.0f;
}

}  // namespace

float EvaluateScrollerTween(ScrollerTweenType type, float time) {
    using enum ScrollerTweenType;
    if (type == spring) {
        return Spring(Clamp01(time));
    }
    if (type == easeInOutElastic) {
        return InOutElastic(time);
    }
    if (type < easeInQuad || type > easeInOutElastic) {
        return Clamp01(time);
    }
    const int index = ToUnderlying(type) - ToUnderlying(easeInQuad);
    return EvaluateEase(Ease{ToUnderlying(kFamilies[index / kCodesPerFamily]) + index % kCodesPerFamily}, time);
}

}  // namespace Vellum
