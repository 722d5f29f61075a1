#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Vellum {

/// Four floats in one register, for vertex arithmetic that is the same on each lane. Lanes add and multiply in the
/// same order as the scalar types, so that results stay equal to the bit, and are stored whole instead of a float at a
/// time.
using Lanes = float __attribute__((vector_size(4 * sizeof(float))));

/// (x, y, 0, 0), from one eight-byte load instead of two loads and two inserts.
inline Lanes ToLanes(Vector2 vector) {
    using Pair = float __attribute__((vector_size(2 * sizeof(float))));
    return __builtin_shufflevector(std::bit_cast<Pair>(vector), Pair{}, 0, 1, 2, 3);
}

inline Lanes ToLanes(Vector3 vector) {
    return Lanes{vector.x, vector.y, vector.z, 0};
}

inline Lanes ToLanes(Vector4 vector) {
    return std::bit_cast<Lanes>(vector);
}

inline Vector3 ToVector3(Lanes lanes) {
    return {lanes[0], lanes[1], lanes[2]};
}

/// Of the first three lanes, added as Vector3::Dot adds.
inline float Dot3(Lanes a, Lanes b) {
    const Lanes product = a * b;
    return product[0] + product[1] + product[2];
}

inline Lanes ToLanes(Color color) {
    return std::bit_cast<Lanes>(color);
}

/// The bytes of ToColor32 of (r, g, b, a) in one word, equal to them for every input: each lane is clamped to [0, 1],
/// NaN and -0 to 0, and rounded half to even in the same way, but with four lanes to an instruction instead of a call.
inline uint32_t ToColorWord(Lanes color) {
    constexpr float kWholeNumbersOnly = 0x1p23f;
    constexpr uint32_t kLowByte = 0xFF;
    // Both comparisons give their second operand when either is NaN or the two are equal, which makes NaN and -0 the
    // 0 that the scalar clamp gives.
    const __m128 share = _mm_min_ps(_mm_max_ps(color, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128 sum = _mm_add_ps(_mm_mul_ps(share, _mm_set1_ps(kFullChannel)), _mm_set1_ps(kWholeNumbersOnly));
    const __m128i channels = _mm_and_si128(_mm_castps_si128(sum), _mm_set1_epi32(kLowByte));
    const __m128i halves = _mm_packs_epi32(channels, channels);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(halves, halves)));
}

/// To memory of any alignment.
inline void StoreLanes(std::byte* to, Lanes lanes) {
    std::memcpy(to, &lanes, sizeof(lanes));
}

/// The low two lanes only.
inline void StoreLowLanes(std::byte* to, Lanes lanes) {
    std::memcpy(to, &lanes, 2 * sizeof(float));
}

}  // namespace Vellum
