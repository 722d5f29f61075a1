#pragma once

#include "engine/graphics/resources/render_texture.h"
#include "engine/math/matrix.h"

namespace Lightfoot {

/// One cascade: its matrices, and its square of the atlas in texels.
struct ShadowSliceData {
    Matrix4x4 viewMatrix = Matrix4x4::kIdentity;
    Matrix4x4 projectionMatrix = Matrix4x4::kIdentity;

    /// From the world to the atlas's texture coordinates and depth.
    Matrix4x4 shadowTransform = Matrix4x4::kIdentity;
    int offsetX = 0;
    int offsetY = 0;
    int resolution = 1024;
};

/// The layout and the texture of a shadow atlas.
class ShadowUtils {
public:
    /// The largest side, halving from the atlas's shorter one, at which that many squares fit.
    static int GetMaxTileResolutionInAtlas(int atlasWidth, int atlasHeight, int tileCount);

    /// Narrows the slice's transform from a whole texture to its square.
    static void ApplySliceTransform(ShadowSliceData& slice, int atlasWidth, int atlasHeight);

    static Matrix4x4 GetShadowTransform(const Matrix4x4& projection, const Matrix4x4& view);
    static Handle<RenderTexture> GetTemporaryShadowTexture(int width, int height, int bits);
};

}  // namespace Lightfoot
