#pragma once

#include "engine/math/vector.h"

namespace Vellum {

/// The vector with one component replaced. Axis 0 is horizontal.
inline Vector2 WithAxis(Vector2 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

}  // namespace Vellum
