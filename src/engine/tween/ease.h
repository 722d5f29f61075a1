#pragma once

#include "base/enum_names.h"

namespace Vellum {

// The numbers are stored in templates.
LIGHTFOOT_ENUM(Ease, int, Default, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
               InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
               InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce,
               OutBounce, InOutBounce, Flash, InFlash, OutFlash, InOutFlash);

/// The share of the way covered after the share `time` of the duration: exactly 0 up to time 0, exactly 1 from time 1
/// on, and possibly outside that range in between. Default is OutQuad; the flashes and unknown codes are linear.
float EvaluateEase(Ease ease, float time);

}  // namespace Vellum
