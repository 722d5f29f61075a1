#pragma once

#include <bit>
#include <cstring>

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

/// To memory of any alignment.
inline void StoreLanes(std::byte* to, Lanes lanes) {
    std::memcpy(to, &lanes, sizeof(lanes));
}

/// The low two lanes only.
inline void StoreLowLanes(std::byte* to, Lanes lanes) {
    std::memcpy(to, &lanes, 2 * sizeof(float));
}

}  // namespace Vellum
