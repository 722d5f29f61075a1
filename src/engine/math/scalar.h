#pragma once

#include <cstdint>

#include "base/numbers.h"
#include "base/prelude.h"

namespace Vellum {

inline constexpr float kFullTurnDegrees = 360.0f;
inline constexpr float kHalfTurnDegrees = 180.0f;

/// 1 for zero and above, else -1.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

/// Wraps the value into [0, length].
float Repeat(float value, float length);

/// Runs from 0 to `length` and back again as the value grows.
float PingPong(float value, float length);

float MoveTowards(float current, float target, float maxDelta);

/// Interpolates with a flat start and end; `t` is clamped.
float SmoothStep(float from, float to, float t);

/// One step of a critically damped spring that never passes its target. `velocity` is carried from step to step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

/// The shortest turn from one angle to another, in (-180, 180]. All angles here are in degrees.
float DeltaAngle(float current, float target);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// The same angle in [0, 360).
float NormalizeAngle(float degrees);

constexpr bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

/// The least power of two that is not below the value; 0 when the value is not positive or no int holds the result.
int NextPowerOfTwo(int value);

/// Between the sRGB curve and linear light.
float GammaToLinear(float value);
float LinearToGamma(float value);

/// 16-bit floats. Rounds to the nearest, ties to even; what is too large becomes infinite.
uint16_t FloatToHalf(float value);
float HalfToFloat(uint16_t half);

}  // namespace Vellum
