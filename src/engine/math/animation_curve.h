#pragma once

#include <cstdint>
#include <vector>

#include "base/enum_names.h"
#include "base/prelude.h"

namespace Vellum {

/// What a curve does before its first key and after its last. All but Loop and PingPong hold the end's value.
LIGHTFOOT_ENUM(WrapMode, uint8_t, Default = 0, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8);

/// Which of a key's two weights count.
LIGHTFOOT_ENUM(WeightedMode, uint8_t, None = 0, In = 1, Out = 2, Both = 3);

/// A point of a curve. An infinite tangent makes a step. A weight is the tangent's reach, as a share of the segment.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 0.0f;
    float outWeight = 0.0f;
    WeightedMode weightedMode = WeightedMode::None;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// A value over time: cubic segments between keys, which are in order of time.
struct AnimationCurve {
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    static AnimationCurve Constant(float startTime, float endTime, float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// Puts the key in its place and returns its index, or -1 when there is a key at that time already.
    int AddKey(const Keyframe& key);

    /// 0 without keys.
    float Evaluate(float time) const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

}  // namespace Vellum
