#pragma once

#include <string>

#include "base/bytes.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/texture_format.h"

// Textures as plain data, which any thread may use.

namespace Vellum {

class FieldArchive;

inline constexpr int kCubeFaceCount = 6;

/// The shape of a texture's raw data.
struct TextureDescription {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    int mipCount = 1;
    /// Matters only in the linear colour space, where such a texture is decoded as it is sampled.
    bool isSrgb = true;

    /// Why there can be no such texture; empty when there can.
    std::string Check() const;

    size_t GetSizeOfLevel(int level) const;
    /// Of all levels of one face.
    size_t GetFaceSize() const;

    /// Fills the smaller levels of each face from its first.
    void UpdateMipmaps(std::span<uint8_t> faces) const;
};

/// A flat texture or a cube map as it is stored.
struct TextureData {
    TextureDescription description;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    bool isReadable = true;
    Bytes bytes;

    /// From one picture, or the six faces of a cube as seen from inside. Nothing when the pictures do not make a
    /// texture, or the format is packed or compressed.
    static std::optional<TextureData> FromImages(std::span<const PixelImage> images, TextureFormat format,
                                                 bool mipChain);
};

void Fields(FieldArchive& archive, TextureData& texture);

}  // namespace Vellum
