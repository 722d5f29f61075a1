#pragma once

#include <algorithm>

#include "base/prelude.h"

namespace Vellum {

/// One time step of the critically damped spring behind SmoothDamp, for numbers and vectors alike.
class SpringStep {
public:
    SpringStep(float wantedSmoothTime, float stepTime)
        : smoothTime(std::max(kLeastSmoothTime, wantedSmoothTime)), deltaTime(stepTime) {}

    /// How far behind its target the spring may lag without exceeding the speed.
    float GetLongestOffset(float maxSpeed) const { return maxSpeed * smoothTime; }

    /// Takes the offset from the target and returns it as it is after the step.
    template <class T>
    T Advance(T offset, T& velocity) const {
        const float omega = 2.0f / smoothTime;
        const float decay = Decay(omega * deltaTime);
        const T push = (velocity + omega * offset) * deltaTime;
        velocity = (velocity - omega * push) * decay;
        return (offset + push) * decay;
    }

private:
    static constexpr float kLeastSmoothTime = 0.0001f;

    /// Close to exp(-x).
    static float Decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

    float smoothTime;
    float deltaTime;
};

}  // namespace Vellum
