// The memory thresholds are tuned to these rough estimates, so making them more exact would change when assets unload.

#include "base/numbers.h"
#include "client/loading/memory/webgl_memory.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/resources/sprite.h"

namespace Lightfoot {
namespace {

constexpr int kBitsPerByte = 8;
constexpr int kBitsPerPlainPixel = 32;
// An ASTC block takes 128 bits whatever its footprint, so a larger footprint means fewer bits per
// pixel.
constexpr int kBitsPerBlock = 128;
// A full mipmap chain adds about a third to the base level; this is slightly more.
constexpr float kMipmapFactor = 1.35f;
constexpr int64_t kBytesPerIndex = 2;
// A flat size for each vertex attribute, whatever its real format.
constexpr int64_t kBytesPerAttribute = 8;

int GetBitsPerPixel(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::R8:
            return 8;
        case RenderTextureFormat::Depth:
        case RenderTextureFormat::RGB565:
        case RenderTextureFormat::RHalf:
            return 16;
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::DefaultHDR:
            return 64;
        default:
            return kBitsPerPlainPixel;
    }
}

int GetPixelsPerBlock(TextureFormat format) {
    switch (format) {
        case TextureFormat::ASTC_RGB_4x4:
        case TextureFormat::ASTC_RGBA_4x4:
            return 4 * 4;
        case TextureFormat::ASTC_RGB_5x5:
        case TextureFormat::ASTC_RGBA_5x5:
            return 5 * 5;
        case TextureFormat::ASTC_RGB_8x8:
        case TextureFormat::ASTC_RGBA_8x8:
            return 8 * 8;
        case TextureFormat::ASTC_RGB_10x10:
        case TextureFormat::ASTC_RGBA_10x10:
            return 10 * 10;
        case TextureFormat::ASTC_RGB_12x12:
        case TextureFormat::ASTC_RGBA_12x12:
            return 12 * 12;
        // Every format not listed above, block-compressed or not, is estimated as 6x6 blocks.
        default:
            return 6 * 6;
    }
}

// Widens before multiplying, so the product of large sides doesn't overflow an int.
int64_t CountPixels(const Texture& texture) {
    return int64_t{texture.GetWidth()} * texture.GetHeight();
}

int64_t Estimate(const Texture2D& texture) {
    const TextureFormat format = texture.GetFormat();
    const bool isPlain = format == TextureFormat::RGBA32 || format == TextureFormat::ARGB32;
    const int64_t pixels = CountPixels(texture);
    // The integer division drops a partial block. A 256x256 texture in 6x6 blocks gives 65536 / 36
    // = 1820 blocks or 232960 bits; with mipmaps that becomes 314496 bits, which is 39312 bytes.
    auto bits =
        static_cast<float>(isPlain ? pixels * kBitsPerPlainPixel : pixels / GetPixelsPerBlock(format) * kBitsPerBlock);
    if (texture.GetMipmapCount() > 1) {
        bits *= kMipmapFactor;
    }
    return static_cast<int64_t>(Round(std::trunc(bits) / kBitsPerByte));
}

int64_t Estimate(const Handle<Object>& asset) {
    if (const Handle<RenderTexture> target = asset.As<RenderTexture>()) {
        return CountPixels(*target) * GetBitsPerPixel(target->GetFormat()) / kBitsPerByte;
    }
    if (const Handle<Texture2D> texture = asset.As<Texture2D>()) {
        return Estimate(*texture);
    }
    if (const Handle<Sprite> sprite = asset.As<Sprite>()) {
        // A sprite is charged with its whole texture, so several sprites on one atlas each report
        // the full size.
        return sprite->GetTexture() ? Estimate(*sprite->GetTexture()) : 0;
    }
    if (const Handle<Mesh> mesh = asset.As<Mesh>()) {
        // For example, 300 indices and 100 vertices with 4 attributes give 600 + 3200 = 3800
        // bytes.
        return mesh->GetIndexCount(0) * kBytesPerIndex +
               kBytesPerAttribute * CountOf(mesh->GetLayout().GetAttributes()) * mesh->GetVertexCount();
    }
    return 0;
}

}  // namespace

// Caps the 64-bit estimate at the largest int instead of letting the cast change its value.
int WebGLMemory::CalcAssetMemSize(const Handle<Object>& asset) {
    return static_cast<int>(std::min<int64_t>(Estimate(asset), std::numeric_limits<int>::max()));
}

}  // namespace Lightfoot
