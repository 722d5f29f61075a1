/*
 * Sizes and fills the raw bytes of textures in main memory. TextureDescription first decides
 * whether a shape is possible, and its level and face sizes then place every level of every face
 * in one unbroken run of bytes. FromImages builds on that: it checks the shape, writes the largest
 * level of each face row by row, and leaves the smaller ones to UpdateMipmaps.
 */
#include "engine/graphics/resources/texture_data.h"

#include <cstring>

#include "base/format.h"
#include "engine/scene/field_archive.h"

namespace Vellum {
namespace {

// RGBA32 can be copied whole because a Color32 holds the same four bytes. Any other format goes
// through EncodeTexel, which fails for packed formats at the first pixel, before anything is
// written.
bool EncodeRow(std::span<const Color32> pixels, TextureFormat format, uint8_t* row) {
    if (format == TextureFormat::RGBA32) {
        std::memcpy(row, pixels.data(), pixels.size_bytes());
        return true;
    }
    const size_t texelSize = GetLevelSize(format, 1, 1);
    for (size_t x = 0; x < pixels.size(); ++x) {
        if (!EncodeTexel(format, ToColor(pixels[x]), row + x * texelSize)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string TextureDescription::Check() const {
    // The size comes first, so that the checks below work with extents from 1 to kMaxTextureSize.
    if (std::min(width, height) < 1 || std::max(width, height) > kMaxTextureSize) {
        return Format("a texture cannot be {0} x {1}", width, height);
    }
    // A 256 x 64 texture can have up to 9 levels, as the longer side decides.
    if (mipCount < 1 || mipCount > GetFullMipCount(width, height)) {
        return Format("a texture of {0} x {1} cannot have {2} levels", width, height, mipCount);
    }
    // With extents of at least one texel, a size of 0 can only mean that the format is unknown to
    // GetLevelSize.
    if (GetSizeOfLevel(0) == 0) {
        return Format("the texture format {0} is not supported", format);
    }
    return {};
}

size_t TextureDescription::GetSizeOfLevel(int level) const {
    return GetLevelSize(format, GetMipExtent(width, level), GetMipExtent(height, level));
}

size_t TextureDescription::GetFaceSize() const {
    size_t size = 0;
    // GetMipExtent never goes below 1, so without the test of the width an empty description would
    // count as one texel.
    for (int level = 0; level < mipCount && width > 0; ++level) {
        size += GetSizeOfLevel(level);
    }
    return size;
}

void TextureDescription::UpdateMipmaps(std::span<uint8_t> faces) const {
    // The span must hold whole faces of a size above zero, since the loop ends only when it is
    // used up exactly.
    for (; !faces.empty(); faces = faces.subspan(GetFaceSize())) {
        uint8_t* level = faces.data();
        for (int index = 0; index + 1 < mipCount; ++index) {
            uint8_t* next = level + GetSizeOfLevel(index);
            // Each level is averaged from the one just made, so they must be filled from the
            // largest down.
            Downsample(format, level, GetMipExtent(width, index), GetMipExtent(height, index), next);
            level = next;
        }
    }
}

std::optional<TextureData> TextureData::FromImages(std::span<const PixelImage> images, TextureFormat format,
                                                   bool mipChain) {
    const auto isFace = [&](const PixelImage& image) {
        return image.width == images[0].width && image.height == image.width;
    };
    const bool isCube = images.size() == kCubeFaceCount && std::ranges::all_of(images, isFace);
    // Six pictures that differ in size or are not square end here too.
    if (!isCube && images.size() != 1) {
        return std::nullopt;
    }
    const int width = images[0].width;
    const int height = images[0].height;
    TextureData texture{{width, height, format, mipChain ? GetFullMipCount(width, height) : 1}};
    // A packed format that has a level size gets past this test and is turned down by EncodeRow
    // below.
    if (!texture.description.Check().empty() || IsCompressedFormat(format)) {
        return std::nullopt;
    }
    const size_t faceSize = texture.description.GetFaceSize();
    texture.bytes.resize(faceSize * images.size());
    for (size_t face = 0; face < images.size(); ++face) {
        for (int row = 0; row < height; ++row) {
            // The rows of a cube's face are stored in reverse: at a height of 4, row 0 is filled
            // from row 3 of the picture.
            const size_t firstPixel = static_cast<size_t>(isCube ? height - 1 - row : row) * width;
            // A level of only the rows before this one is as long as the row's offset: 8 texels
            // wide in RGBA32, row 3 starts at byte 96.
            uint8_t* texels = &texture.bytes[face * faceSize + GetLevelSize(format, width, row)];
            if (!EncodeRow(std::span(images[face].pixels).subspan(firstPixel, width), format, texels)) {
                return std::nullopt;
            }
        }
    }
    texture.description.UpdateMipmaps(texture.bytes);
    return texture;
}

void Fields(FieldArchive& archive, TextureData& texture) {
    archive.Value("width", texture.description.width);
    archive.Value("height", texture.description.height);
    archive.Value("format", texture.description.format);
    archive.Value("mipCount", texture.description.mipCount);
    archive.Value("isSrgb", texture.description.isSrgb);
    archive.Value("filterMode", texture.filterMode);
    archive.Value("wrapMode", texture.wrapMode);
    archive.Value("isReadable", texture.isReadable);
    archive.Value("data", texture.bytes);
}

}  // namespace Vellum
