#pragma once

#include "engine/particles/min_max.h"

namespace Vellum {

/// A value that runs in a straight line from `from` to `to` over its curve's span.
inline MinMaxCurve Ramp(float from, float to) {
    MinMaxCurve ramp;
    ramp.mode = ParticleCurveMode::Curve;
    ramp.curveMultiplier = 1;
    ramp.curveMax = AnimationCurve::Linear(0, from, 1, to);
    return ramp;
}

/// A value drawn anew for each particle between two constants.
inline MinMaxCurve Between(float lower, float upper) {
    MinMaxCurve range;
    range.mode = ParticleCurveMode::TwoConstants;
    range.constantMin = lower;
    range.constantMax = upper;
    return range;
}

}  // namespace Vellum
