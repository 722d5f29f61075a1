/*
 * Works out how shadow tiles share one atlas and how to look them up: GetShadowTransform covers a
 * whole texture, and ApplySliceTransform then narrows that to one tile.
 */
#include "client/render/passes/shadow_utils.h"

#include "client/render/targets/render_textures.h"

namespace Lightfoot {

int ShadowUtils::GetMaxTileResolutionInAtlas(int atlasWidth, int atlasHeight, int tileCount) {
    int resolution = std::min(atlasWidth, atlasHeight);
    // For 4 tiles in 2048 by 1024, a side of 1024 gives 2 and 512 gives 8, so 512 is returned. The
    // search ends at 1 even if the tiles do not fit.
    while (resolution > 1 && atlasWidth / resolution * atlasHeight / resolution < tileCount) {
        resolution /= 2;
    }
    return resolution;
}

void ShadowUtils::ApplySliceTransform(ShadowSliceData& slice, int atlasWidth, int atlasHeight) {
    const auto toAtlas = [&](int x, int y, float z) {
        return Vector3{static_cast<float>(x) / static_cast<float>(atlasWidth),
                       static_cast<float>(y) / static_cast<float>(atlasHeight), z};
    };
    const Vector3 corner = toAtlas(slice.offsetX, slice.offsetY, 0.0f);
    const Vector3 size = toAtlas(slice.resolution, slice.resolution, 1.0f);
    // Scales, then shifts: offset 1024 and side 512 in a width of 2048 turn 0..1 into 0.5..0.75.
    // Apply it once per computed transform, as a second call would shrink it again.
    slice.shadowTransform = Matrix4x4::TRS(corner, Quaternion::kIdentity, size) * slice.shadowTransform;
}

Matrix4x4 ShadowUtils::GetShadowTransform(const Matrix4x4& projection, const Matrix4x4& view) {
    // Maps -1..1 to 0..1 on all three axes, depth included.
    constexpr Vector3 kHalves{0.5f, 0.5f, 0.5f};
    return Matrix4x4::TRS(kHalves, Quaternion::kIdentity, kHalves) * projection * view;
}

Handle<RenderTexture> ShadowUtils::GetTemporaryShadowTexture(int width, int height, int bits) {
    const bool compares = RenderTextures::SupportsRenderTextureFormat(RenderTextureFormat::Shadowmap);
    const Handle<RenderTexture> texture = RenderTextures::GetTemporary(
        width, height, bits, compares ? RenderTextureFormat::Shadowmap : RenderTextureFormat::Depth);
    texture->SetName("ShadowMap");
    return texture;
}

}  // namespace Lightfoot
