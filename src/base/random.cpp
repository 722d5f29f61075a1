/*
 * Seeds a generator from the system and scales its 32-bit draws to whole-number ranges.
 */
#include "base/random.h"

#include <cstdlib>
#include <random>

namespace Base {

Random::Random() {
    std::random_device device;
    state = std::uniform_int_distribution<uint64_t>()(device);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

int Random::Range(int from, int to) {
    const auto width = static_cast<uint64_t>(std::abs(int64_t{to} - from));
    // Range(5, 2) has width 3, so step is 0 to 2 and the result 5, 4 or 3.
    const auto step = static_cast<int64_t>((NextUInt() * width) >> 32);
    return static_cast<int>(from <= to ? from + step : from - step);
}

}  // namespace Base
