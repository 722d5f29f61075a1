#pragma once

#include <array>
#include <functional>
#include <span>

#include "engine/graphics/resources/texture_data.h"

namespace Lightfoot::Cook {

struct AtlasSprite {
    int32_t nameStrId = 0;
    PixelImage image;
    std::array<int16_t, 4> border{};  ///< Left, bottom, right, top.
};

Bytes WriteTextureBlock(const TextureData& texture);

/// Packs the sprites onto as many pages as they need, each of which `makeTexture` encodes.
Bytes WriteAtlasRecord(std::span<const AtlasSprite> sprites,
                       const std::function<TextureData(const PixelImage& page)>& makeTexture);

/// The versions for the low-resolution packs, a quarter as wide and as high.
PixelImage Shrink(PixelImage image);
AtlasSprite Shrink(AtlasSprite sprite);

}  // namespace Lightfoot::Cook
