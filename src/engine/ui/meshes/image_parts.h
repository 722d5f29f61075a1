#pragma once

#include "engine/ui/meshes/image_mesh.h"

// The steps of BuildImageQuads that have files of their own, and what they share.

namespace Vellum {

/// Stretches the borders as pixel adjustment stretched the rectangle, and shrinks those that do not fit into it.
Vector4 AdjustBorders(Vector4 border, const ImageFrame& frame);

void AddTiledQuads(const SpriteMetrics& sprite, const ImageFrame& frame, std::vector<ImageQuad>& quads);

/// Adds the part of the quad that the style's fill leaves.
void AddFilledQuads(const ImageQuad& whole, const ImageStyle& style, std::vector<ImageQuad>& quads);

}  // namespace Vellum
