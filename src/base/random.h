#pragma once

#include <cstdint>

#include "base/prelude.h"

namespace Base {

/// A small, fast generator (SplitMix64) that gives the same numbers for a seed on every platform. Not for secrets.
class Random {
public:
    /// Seeded by the operating system.
    Random();
    explicit Random(uint64_t seed) : state(seed) {}

    /// The main thread's generator. A test that needs fixed numbers seeds it.
    static Random& Shared();

    void Seed(uint64_t seed) { state = seed; }

    uint32_t NextUInt() {
        state += 0x9E3779B97F4A7C15;
        uint64_t mixed = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
        return static_cast<uint32_t>(mixed >> 32);
    }

    /// In [0, 1). Made from 24 bits, which is all that a float holds exactly.
    float NextFloat() { return static_cast<float>(NextUInt() >> 8) * 0x1p-24f; }

    float Range(float from, float to) { return from + (to - from) * NextFloat(); }

    /// `to` is excluded, unless it equals `from`. The bounds may be crossed.
    int Range(int from, int to);

private:
    uint64_t state;
};

}  // namespace Base
