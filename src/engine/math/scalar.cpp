/*
 * Wraps, eases and converts single numbers. The angle functions build on Repeat: DeltaAngle finds
 * the short way round, and LerpAngle and MoveTowardsAngle add it to their start without wrapping
 * the result. SmoothDamp keeps no state of its own; the caller holds `velocity` between steps.
 */
#include "engine/math/scalar.h"

#include <bit>
#include <cmath>

#include "engine/math/spring.h"

namespace Vellum {
namespace {

// The sRGB curve: a straight toe, then a power.
constexpr float kToeEndGamma = 0.04045f;
// The same point as kToeEndGamma, seen from the linear side: 0.04045 / 12.92.
constexpr float kToeEndLinear = 0.0031308f;
constexpr float kToeSlope = 12.92f;
constexpr float kGammaOffset = 0.055f;
constexpr float kGammaExponent = 2.4f;

}  // namespace

float Repeat(float value, float length) {
    // floor carries negative values upwards: -90 in a length of 360 gives 270. The clamp catches
    // rounding at the ends.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length) {
    // For 5 and a length of 3: Repeat gives 5 of 6, which is 2 from the middle, so the result is
    // 1.
    return length - std::abs(Repeat(value, length * 2.0f) - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    const float eased = t * t * (3.0f - 2.0f * t);
    return to * eased + from * (1.0f - eased);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    const SpringStep step(smoothTime, deltaTime);
    const float limit = step.GetLongestOffset(maxSpeed);
    const float offset = Clamp(current - target, -limit, limit);
    // Subtracting the offset again could round, so an unlimited step takes the target itself.
    const float goal = offset == current - target ? target : current - offset;
    const float result = goal + step.Advance(offset, velocity);

    // Rising values overshoot above the target, falling ones at or below it.
    const bool overshot = (target - current > 0.0f) == (result > target);
    if (overshot) {
        velocity = 0.0f;
        return target;
    }
    return result;
}

float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, kFullTurnDegrees);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    return delta > kHalfTurnDegrees ? delta - kFullTurnDegrees : delta;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::abs(delta) < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float NormalizeAngle(float degrees) {
    // A tiny negative angle rounds up to a whole turn. Adding zero turns -0 into 0.
    const float wrapped = Repeat(degrees, kFullTurnDegrees);
    return wrapped >= kFullTurnDegrees ? 0.0f : wrapped + 0.0f;
}

int NextPowerOfTwo(int value) {
    constexpr int kLargestPower = 1 << 30;
    // Beyond 2^30 the next power would be 2^31, which does not fit an int.
    if (value <= 0 || value > kLargestPower) {
        return 0;
    }
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
}

float GammaToLinear(float value) {
    if (value <= kToeEndGamma) {
        return value / kToeSlope;
    }
    // One stays exactly one, whatever pow rounds to.
    return value == 1.0f ? value : std::pow((value + kGammaOffset) / (1.0f + kGammaOffset), kGammaExponent);
}

float LinearToGamma(float value) {
    if (value <= kToeEndLinear) {
        return value * kToeSlope;
    }
    return value == 1.0f ? value : (1.0f + kGammaOffset) * std::pow(value, 1.0f / kGammaExponent) - kGammaOffset;
}

uint16_t FloatToHalf(float value) {
    return std::bit_cast<uint16_t>(static_cast<_Float16>(value));
}

float HalfToFloat(uint16_t half) {
    return std::bit_cast<_Float16>(half);
}

}  // namespace Vellum
