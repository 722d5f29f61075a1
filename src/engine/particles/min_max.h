#pragma once

#include "base/numbers.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/scene/plain_record.h"

namespace Vellum {

class FieldArchive;

LIGHTFOOT_ENUM(ParticleCurveMode, uint8_t, Constant, Curve, TwoCurves, TwoConstants);
LIGHTFOOT_ENUM(ParticleGradientMode, uint8_t, Color, Gradient, TwoColors, TwoGradients, RandomColor);

/// A number that may change over a time from 0 to 1, and may lie at random between two bounds. The modes with a single
/// value use the upper one.
struct MinMaxCurve {
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMax(constant) {}

    bool IsRandom() const { return mode >= ParticleCurveMode::TwoCurves; }

    /// Scales the curves; in the modes without curves it is the upper constant.
    void SetMultiplier(float value) {
        const bool hasCurves = mode == ParticleCurveMode::Curve || mode == ParticleCurveMode::TwoCurves;
        (hasCurves ? curveMultiplier : constantMax) = value;
    }

    /// `lerp` chooses between the bounds.
    float Evaluate(float time, float lerp) const {
        return mode == ParticleCurveMode::Constant ? constantMax : EvaluateVarying(time, lerp);
    }

    ParticleCurveMode mode = ParticleCurveMode::Constant;
    float constantMin = 0;
    float constantMax = 0;
    float curveMultiplier = 0;
    AnimationCurve curveMin;
    AnimationCurve curveMax;

private:
    float EvaluateVarying(float time, float lerp) const;
};

/// The same for a colour.
struct MinMaxGradient {
    MinMaxGradient() = default;
    MinMaxGradient(const Color& color) : colorMax(color) {}

    /// Whether `lerp` matters to Evaluate.
    bool IsRandom() const { return mode >= ParticleGradientMode::TwoColors; }

    /// Inline, because particles evaluate one for every quad.
    Color Evaluate(float time, float lerp) const {
        switch (mode) {
            case ParticleGradientMode::Gradient:
                return gradientMax.Evaluate(time);
            case ParticleGradientMode::TwoColors:
                return Color::Lerp(colorMin, colorMax, lerp);
            case ParticleGradientMode::TwoGradients:
                return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
            case ParticleGradientMode::RandomColor:
                return gradientMax.Evaluate(lerp);
            default:
                return colorMax;
        }
    }

    ParticleGradientMode mode = ParticleGradientMode::Color;
    Color colorMin;
    Color colorMax;
    Gradient gradientMin;
    Gradient gradientMax;
};

void Fields(FieldArchive& archive, MinMaxCurve& curve);
void Fields(FieldArchive& archive, MinMaxGradient& gradient);

template <>
inline constexpr bool kIsPlainRecord<MinMaxCurve> = true;
template <>
inline constexpr bool kIsPlainRecord<MinMaxGradient> = true;

}  // namespace Vellum
