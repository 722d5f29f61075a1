#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>
#include <type_traits>

#include "base/prelude.h"

namespace Base {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Tests the lower bound first, so crossed bounds are allowed.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> lower, std::type_identity_t<T> upper) {
    if (value < lower) {
        return lower;
    }
    return value > upper ? upper : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, in [0, 1]; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

inline bool Approximately(float a, float b) {
    constexpr float kRelativeTolerance = 1e-6f;
    constexpr float kAbsoluteTolerance = 8 * std::numeric_limits<float>::denorm_min();
    return std::abs(b - a) < std::max(kRelativeTolerance * std::max(std::abs(a), std::abs(b)), kAbsoluteTolerance);
}

/// Truncates toward zero. NaN and whatever does not fit give INT_MIN, where a cast would be undefined.
constexpr int ToInt(double value) {
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    return value > kLowest && value < kHighest + 1.0 ? static_cast<int>(value) : kLowest;
}

/// Halves go to the even neighbour.
template <std::floating_point T>
T Round(T value) {
    return std::rint(value);
}

inline int RoundToInt(double value) {
    return ToInt(Round(value));
}

inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

/// For counters and hashes, which wrap around.
template <std::integral T>
constexpr T WrappingAdd(T a, std::type_identity_t<T> b) {
    T sum = 0;
    __builtin_add_overflow(a, b, &sum);
    return sum;
}

template <std::integral T>
constexpr T WrappingMultiply(T a, std::type_identity_t<T> b) {
    T product = 0;
    __builtin_mul_overflow(a, b, &product);
    return product;
}

/// The size of a container as the `int` in which scripts and stored records count.
template <class Container>
constexpr int CountOf(const Container& container) {
    return static_cast<int>(std::size(container));
}

template <class Container>
constexpr bool IsIndexOf(long long index, const Container& container) {
    return index >= 0 && index < static_cast<long long>(std::size(container));
}

}  // namespace Base
