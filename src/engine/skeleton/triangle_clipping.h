#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace Vellum {

/// A corner of a picture that is being clipped.
struct ClippedVertex {
    Vector2 position;
    Vector2 uv;
};

/// Splits an outline of either winding into triangles. Gives nothing when it finds that the outline crosses itself.
std::optional<std::vector<int>> TriangulateOutline(std::span<const Vector2> outline);

/// Cuts away what lies outside the window, which may have either winding. The polygon must be convex, and stays so.
void ClipToTriangle(std::vector<ClippedVertex>& polygon, const std::array<Vector2, 3>& window);

}  // namespace Vellum
