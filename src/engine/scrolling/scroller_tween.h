#pragma once

#include "base/enum_names.h"

namespace Vellum {

/// The curves of a recycling scroller's jumps. Templates and scripts rely on the numbers.
LIGHTFOOT_ENUM(ScrollerTweenType, int, immediate, linear, spring, easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic,
               easeOutCubic, easeInOutCubic, easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint,
               easeInOutQuint, easeInSine, easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo,
               easeInCirc, easeOutCirc, easeInOutCirc, easeInBounce, easeOutBounce, easeInOutBounce, easeInBack,
               easeOutBack, easeInOutBack, easeInElastic, easeOutElastic, easeInOutElastic);

/// The share of the way covered after the share `time` of the duration. Unknown numbers are linear.
float EvaluateScrollerTween(ScrollerTweenType type, float time);

}  // namespace Vellum
