#pragma once

#include <cmath>

#include "engine/math/vector.h"

namespace Lightfoot {

/// A cell of a texture sheet is its u and v offset, and the sheet's columns and rows. This one is the whole texture.
inline constexpr Vector4 kWholeSheetCell{0, 0, 1, 1};

/// Frames run from left to right, and from the top row down. A tile count of 0 stands for 1.
inline Vector4 GetSheetCell(float frame, Vector2Int tiles) {
    const auto columns = static_cast<float>(tiles.x == 0 ? 1 : tiles.x);
    const auto rows = static_cast<float>(tiles.y == 0 ? 1 : tiles.y);
    const float row = std::floor(frame / columns);
    return {(frame - row * columns) / columns, (rows - row - 1) / rows, columns, rows};
}

/// How far the present cycle has come.
inline float GetCycleShare(float cycles, float progress) {
    return cycles * progress - std::floor(cycles * progress);
}

}  // namespace Lightfoot
