/*
 * Evaluates keyframed curves whose segments are cubic Beziers in both time and value. Evaluate
 * wraps a time outside the keys, finds the two keys around it by binary search and passes them to
 * EvaluateSegment, which turns time into a curve parameter before it computes the value. Both
 * AddKey and Evaluate search by time, so the keys have to stay sorted; AddKey inserts in order,
 * and the factories build through it.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"

namespace Vellum {
namespace {

/// With this weight at both ends a segment is a plain Hermite spline.
constexpr float kNeutralWeight = 1.0f / 3.0f;

float Bezier(float p0, float p1, float p2, float p3, float t) {
    const float rest = 1.0f - t;
    return rest * rest * (rest * p0 + 3.0f * t * p1) + t * t * (3.0f * rest * p2 + t * p3);
}

float WeightOf(const Keyframe& key, WeightedMode side) {
    if (key.weightedMode != side && key.weightedMode != WeightedMode::Both) {
        return kNeutralWeight;
    }
    // The clamp keeps both time handles inside the segment, so time never runs backwards along the
    // curve. The halving in FindParameter depends on that.
    return Clamp01(side == WeightedMode::In ? key.inWeight : key.outWeight);
}

/// Weights bend the time axis too, so the curve's parameter for a share of the segment's time has to be searched.
float FindParameter(float share, float outWeight, float inWeight) {
    if (outWeight == kNeutralWeight && inWeight == kNeutralWeight) {
        return share;
    }
    // Each halving doubles the precision: 22 of them leave an interval of 2^-22, about 0.00000024,
    // close to what a float can tell apart just below 1.
    constexpr int kHalvings = 22;
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step < kHalvings; ++step) {
        const float middle = (low + high) * 0.5f;
        if (Bezier(0.0f, outWeight, 1.0f - inWeight, 1.0f, middle) <= share) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

float EvaluateSegment(const Keyframe& from, const Keyframe& to, float time) {
    // An infinite tangent would make the handles infinite or NaN. The step holds the left value
    // right up to the next key, whose own time already belongs to the following segment.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) {
        return from.value;
    }
    const float duration = to.time - from.time;
    const float outWeight = WeightOf(from, WeightedMode::Out);
    const float inWeight = WeightOf(to, WeightedMode::In);
    const float t = FindParameter((time - from.time) / duration, outWeight, inWeight);

    // Measured from the first value, so that a flat segment is exactly flat.
    const float rise = to.value - from.value;
    // A handle's height is slope times its reach in time: tangent 1, weight 1/3 and duration 2 put
    // it 2/3 above the first value.
    const float outHandle = from.outTangent * outWeight * duration;
    const float inHandle = rise - to.inTangent * inWeight * duration;
    return from.value + Bezier(0.0f, outHandle, inHandle, rise, t);
}

float Wrap(float time, float start, float end, WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop:
            return start + Repeat(time - start, end - start);
        case WrapMode::PingPong:
            return start + PingPong(time - start, end - start);
        default:
            return time;
    }
}

AnimationCurve Between(float startTime, float startValue, float endTime, float endValue, float slope) {
    AnimationCurve curve;
    curve.AddKey({.time = startTime, .value = startValue, .outTangent = slope});
    curve.AddKey({.time = endTime, .value = endValue, .inTangent = slope});
    return curve;
}

}  // namespace

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return Between(startTime, value, endTime, value, 0.0f);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Equal times would divide by zero. AddKey then refuses the second key, so the curve keeps
    // just the start value.
    const float slope = startTime == endTime ? 0.0f : (endValue - startValue) / (endTime - startTime);
    return Between(startTime, startValue, endTime, endValue, slope);
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Between(startTime, startValue, endTime, endValue, 0.0f);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto place = std::ranges::lower_bound(keys, key.time, {}, &Keyframe::time);
    if (place != keys.end() && place->time == key.time) {
        return -1;
    }
    place = keys.insert(place, key);
    return static_cast<int>(place - keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    const float start = keys.front().time;
    const float end = keys.back().time;
    if (time < start || time > end) {
        time = Wrap(time, start, end, time < start ? preWrapMode : postWrapMode);
    }
    // Finds the first key strictly later than the time, so the segment's duration is above zero. A
    // time on the last key, or held beyond it, finds none and takes the last value.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin()) {
        return keys.front().value;
    }
    if (next == keys.end()) {
        return keys.back().value;
    }
    return EvaluateSegment(*std::prev(next), *next, time);
}

}  // namespace Vellum
