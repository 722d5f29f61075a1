/*
 * Maps a time from 0 to 1 to the progress along an easing curve. Each family is written once, as
 * an accelerating curve, and EvaluateEase mirrors it to get the out and in-out forms. The family
 * is found by dividing the code, so kFamilies must keep the order of the Ease values.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Vellum {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;
constexpr float kElasticPeriod = 0.3f;
constexpr float kBackOvershoot = 1.70158f;

// Squeezed into half the time these two would look weaker, so their in-out forms are stretched.
constexpr float kInOutElasticPeriod = kElasticPeriod * 1.5f;
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;

float Sine(float t) {
    return 1.0f - std::cos(t * kHalfTurn / 2.0f);
}

template <int Exponent>
float Power(float t) {
    float result = t;
    for (int i = 1; i < Exponent; ++i) {
        result *= t;
    }
    return result;
}

float Expo(float t) {
    // Starts at 2^-10, about 0.001, not at 0; EvaluateEase returns the exact ends itself.
    return std::exp2(10.0f * (t - 1.0f));
}

float Circ(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}

float Elastic(float t, float period) {
    // The cosine peaks at t = 1, so the swing ends exactly on 1.
    return Expo(t) * std::cos((t - 1.0f) * 2.0f * kHalfTurn / period);
}

float Back(float t, float overshoot) {
    // Negative while t is below overshoot / (overshoot + 1), about 0.63 for kBackOvershoot, then
    // climbs to 1.
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}

/// A drop and three rebounds, each a parabola, played in reverse.
float Bounce(float t) {
    struct Arc {
        float end;
        float apexTime;
        float apexHeight;
    };
    constexpr float kDropsPerDuration = 2.75f;
    constexpr std::array<Arc, 4> kArcs = {{
        {1.0f, 0.0f, 1.0f},
        {2.0f, 1.5f, 1.0f / 4},
        {2.5f, 2.25f, 1.0f / 16},
        {kDropsPerDuration, 2.625f, 1.0f / 64},
    }};
    // For t = 0.5 the time is 1.375, which falls in the second arc: 0.25 - 0.125^2 = 0.234.
    const float time = (1.0f - t) * kDropsPerDuration;
    for (const Arc& arc : kArcs) {
        if (time < arc.end) {
            return arc.apexHeight - Power<2>(time - arc.apexTime);
        }
    }
    return 0.0f;
}

/// Three consecutive codes (in, out, in-out) that are all made from one accelerating curve.
struct Family {
    using Curve = float (*)(float);
    Curve in;
    // Must stay declared after `in`, from which it takes its default.
    Curve inOutHalf = in;
};

constexpr int kCodesPerFamily = 3;
constexpr std::array<Family, 10> kFamilies = {{
    {Sine},
    {Power<2>},
    {Power<3>},
    {Power<4>},
    {Power<5>},
    {Expo},
    {Circ},
    {[](float t) { return Elastic(t, kElasticPeriod); }, [](float t) { return Elastic(t, kInOutElasticPeriod); }},
    {[](float t) { return Back(t, kBackOvershoot); }, [](float t) { return Back(t, kInOutBackOvershoot); }},
    {Bounce},
}};

}  // namespace

float EvaluateEase(Ease ease, float time) {
    if (time <= 0.0f) {
        return 0.0f;
    }
    if (time >= 1.0f) {
        return 1.0f;
    }
    if (ease == Ease::Default) {
        ease = Ease::OutQuad;
    }
    // Codes outside the families run linearly.
    if (ease < Ease::InSine || ease > Ease::InOutBounce) {
        return time;
    }

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const Family& family = kFamilies[index / kCodesPerFamily];
    switch (index % kCodesPerFamily) {
        case 0:
            return family.in(time);
        case 1:
            return 1.0f - family.in(1.0f - time);
        default:
            // Both halves meet at 0.5. With Power<2> at time 0.75 the second gives 1 - 0.5^2 / 2 =
            // 0.875.
            return time < 0.5f ? family.inOutHalf(2.0f * time) / 2.0f
                               : 1.0f - family.inOutHalf(2.0f - 2.0f * time) / 2.0f;
    }
}

}  // namespace Vellum
