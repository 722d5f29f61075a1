// Folding four 128-bit lanes by carry-less multiplication, with the constants of the reflected IEEE polynomial
// 0xEDB88320: x^(4*128+32), x^(4*128-32) for the lanes, x^(128+32), x^(128-32) for one lane, x^64 for the last 32 bits,
// and the polynomial with its Barrett quotient for the reduction to 32 bits.

#include "base/crc32_folding.h"

#include <immintrin.h>

namespace Base {
namespace {

constexpr size_t kLane = 16;
constexpr size_t kLanes = 4;
constexpr size_t kWide = kLane * kLanes;

constexpr long long kFourLanesLow = 0x154442bd4;
constexpr long long kFourLanesHigh = 0x1c6e41596;
constexpr long long kOneLaneLow = 0x1751997d0;
constexpr long long kOneLaneHigh = 0x0ccaa009e;
constexpr long long kLast32 = 0x163cd6124;
constexpr long long kPolynomial = 0x1db710641;
constexpr long long kBarrettQuotient = 0x1f7011641;

#define LIGHTFOOT_CLMUL __attribute__((target("pclmul,sse4.1")))

LIGHTFOOT_CLMUL __m128i Load(const uint8_t* data) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

/// Moves a lane forward by the distance that the constants stand for, and adds the lane found there.
LIGHTFOOT_CLMUL __m128i Fold(__m128i lane, __m128i constants, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

LIGHTFOOT_CLMUL uint32_t Reduce(__m128i lane) {
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    const __m128i oneLane = _mm_set_epi64x(kOneLaneHigh, kOneLaneLow);
    // 128 bits to 64, then to 64 again with 32 zero bits appended.
    lane = _mm_xor_si128(_mm_srli_si128(lane, 8), _mm_clmulepi64_si128(oneLane, lane, 0x01));
    const __m128i last = _mm_clmulepi64_si128(_mm_and_si128(lane, low32), _mm_set_epi64x(0, kLast32), 0x00);
    lane = _mm_xor_si128(_mm_srli_si128(lane, 4), last);
    // Barrett reduction of the bit-reflected 64 bits to 32.
    const __m128i barrett = _mm_set_epi64x(kBarrettQuotient, kPolynomial);
    __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(lane, low32), barrett, 0x10);
    quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), barrett, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(lane, quotient), 1));
}

}  // namespace

bool CanFoldCrc32() {
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

LIGHTFOOT_CLMUL size_t FoldCrc32(const uint8_t* data, size_t size, uint32_t& state) {
    const __m128i fourLanes = _mm_set_epi64x(kFourLanesHigh, kFourLanesLow);
    const __m128i oneLane = _mm_set_epi64x(kOneLaneHigh, kOneLaneLow);
    __m128i lanes[kLanes];
    for (size_t lane = 0; lane < kLanes; ++lane) {
        lanes[lane] = Load(data + lane * kLane);
    }
    lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(state)));
    size_t used = kWide;
    for (; size - used >= kWide; used += kWide) {
        for (size_t lane = 0; lane < kLanes; ++lane) {
            lanes[lane] = Fold(lanes[lane], fourLanes, Load(data + used + lane * kLane));
        }
    }
    __m128i folded = lanes[0];
    for (size_t lane = 1; lane < kLanes; ++lane) {
        folded = Fold(folded, oneLane, lanes[lane]);
    }
    for (; size - used >= kLane; used += kLane) {
        folded = Fold(folded, oneLane, Load(data + used));
    }
    state = Reduce(folded);
    return used;
}

}  // namespace Base
