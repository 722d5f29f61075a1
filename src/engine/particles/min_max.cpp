/*
 * Evaluates the curve modes that MinMaxCurve::Evaluate does not settle inline, and passes the
 * fields of curves and gradients to an archive by name.
 */
#include "engine/particles/min_max.h"

#include "engine/scene/field_archive.h"

namespace Vellum {

float MinMaxCurve::EvaluateVarying(float time, float lerp) const {
    switch (mode) {
        case ParticleCurveMode::Curve:
            return curveMultiplier * curveMax.Evaluate(time);
        case ParticleCurveMode::TwoCurves:
            // The bounds are blended first and scaled after: curve values 1 and 3 with a lerp of
            // 0.5 and a multiplier of 10 give 20.
            return curveMultiplier * LerpUnclamped(curveMin.Evaluate(time), curveMax.Evaluate(time), lerp);
        case ParticleCurveMode::TwoConstants:
            // The multiplier has no part here: constants 2 and 6 with a lerp of 0.25 give 3.
            return LerpUnclamped(constantMin, constantMax, lerp);
        default:
            return constantMax;
    }
}

void Fields(FieldArchive& archive, MinMaxCurve& curve) {
    archive.Value("mode", curve.mode);
    archive.Value("constantMin", curve.constantMin);
    archive.Value("constantMax", curve.constantMax);
    archive.Value("curveMultiplier", curve.curveMultiplier);
    archive.Value("curveMin", curve.curveMin);
    archive.Value("curveMax", curve.curveMax);
}

void Fields(FieldArchive& archive, MinMaxGradient& gradient) {
    archive.Value("mode", gradient.mode);
    archive.Value("colorMin", gradient.colorMin);
    archive.Value("colorMax", gradient.colorMax);
    archive.Value("gradientMin", gradient.gradientMin);
    archive.Value("gradientMax", gradient.gradientMax);
}

}  // namespace Vellum
