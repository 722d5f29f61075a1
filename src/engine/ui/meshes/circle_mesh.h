#pragma once

#include "engine/ui/meshes/image_mesh.h"

namespace Vellum {

/// A disc, or the sector of it that starts at the left and runs counter-clockwise.
struct CircleShape {
    int segmentCount = 36;
    int fillPercent = 100;
};

/// A fan around the pivot that reaches the rectangle's left edge, with the middle of the uv range (least u, least v,
/// greatest u, greatest v) at the pivot. Each segment is a quad whose second triangle is empty, after one that is all
/// empty. The result is good until the next call. Main thread only.
std::span<const ImageQuad> BuildCircleQuads(CircleShape shape, Vector2 size, Vector2 pivot, const Vector4& uvRange);

}  // namespace Vellum
