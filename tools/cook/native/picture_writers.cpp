/*
 * Packs sprites onto atlas pages and writes pages and textures as native bytes. WriteAtlasRecord
 * lets Paginate split the sprites, then writes a header and, for each page, its sprite records
 * followed by a texture block with its length in front. WriteTextureBlock makes such a block, and
 * also serves textures that stand alone. The Shrink functions prepare images and borders for low
 * resolution before either writer sees them.
 */
#include "cook/native/picture_writers.h"

#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/assets/native/rgui_textures.h"
#include "cook/texture_importers.h"

namespace Lightfoot::Cook {
namespace {

constexpr int kMaxPageSize = 2048;
constexpr int kPadding = 2;
// Used both for the image steps and as the shift of the borders, which keeps the two in
// proportion.
constexpr int kLowResolutionHalvings = 2;

struct Page {
    AtlasPageRecord record;
    PixelImage image;
};

/// Halves the list until each part fits a page. A sprite that is larger than that gets a page of its own size.
void Paginate(std::span<const AtlasSprite> sprites, std::vector<Page>& pages) {
    std::vector<PixelImage> images;
    std::ranges::transform(sprites, std::back_inserter(images), &AtlasSprite::image);
    PackedImages packed = PackImages(images, kPadding);
    // The limit holds for the longer side. Ten sprites that pack too large are tried again as five
    // and five, and a five as two and three. A single sprite is never split, which ends the
    // recursion.
    if (sprites.size() > 1 && std::max(packed.page.width, packed.page.height) > kMaxPageSize) {
        // The first half goes first, so the pages follow the order of the sprites.
        Paginate(sprites.first(sprites.size() / 2), pages);
        Paginate(sprites.subspan(sprites.size() / 2), pages);
        return;
    }
    AtlasPageRecord record;
    for (size_t index = 0; index < sprites.size(); ++index) {
        const AtlasSprite& sprite = sprites[index];
        const RectInt& place = packed.places[index];
        // A border of four zeros equals the default and puts the sprite among the plain ones.
        const bool hasBorder = sprite.border != AtlasSprite().border;
        (hasBorder ? record.borderedSprites : record.plainSprites)
            .push_back({sprite.nameStrId, static_cast<int16_t>(place.x), static_cast<int16_t>(place.y),
                        static_cast<int16_t>(place.width), static_cast<int16_t>(place.height), sprite.border});
    }
    pages.push_back({std::move(record), std::move(packed.page)});
}

}  // namespace

Bytes WriteTextureBlock(const TextureData& texture) {
    const TextureDescription& shape = texture.description;
    TextureBlockHeader header{CountOf(texture.bytes), static_cast<int16_t>(shape.width),
                              static_cast<int16_t>(shape.height), shape.format, static_cast<uint8_t>(shape.mipCount)};
    // A clear bit stands for every other value, so wrap modes besides Repeat are not told apart,
    // nor are filters besides Point.
    header.flags |= shape.isSrgb ? TextureBlockHeader::kSrgb : 0;
    header.flags |= texture.wrapMode == TextureWrapMode::Repeat ? TextureBlockHeader::kRepeat : 0;
    header.flags |= texture.filterMode == FilterMode::Point ? TextureBlockHeader::kPointFilter : 0;
    ByteWriter writer;
    WriteRecord(writer, header);
    writer.WriteBytes(texture.bytes);
    return writer.TakeBytes();
}

Bytes WriteAtlasRecord(std::span<const AtlasSprite> sprites,
                       const std::function<TextureData(const PixelImage& page)>& makeTexture) {
    std::vector<Page> pages;
    Paginate(sprites, pages);
    // The header keeps the page count in one byte, so 255 pages are the most.
    Require(std::in_range<uint8_t>(pages.size()), "an atlas has too many pages");
    ByteWriter writer;
    WriteRecord(writer, AtlasHeader{static_cast<uint8_t>(pages.size()), static_cast<int16_t>(sprites.size())});
    for (const Page& page : pages) {
        WriteRecord(writer, page.record);
        // The length is known only after the page is encoded, so its place is reserved first and
        // filled in afterwards.
        const auto length = writer.Reserve();
        writer.WriteBytes(WriteTextureBlock(makeTexture(page.image)));
        writer.PatchLength(length);
    }
    return writer.TakeBytes();
}

PixelImage Shrink(PixelImage image) {
    for (int step = 0; step < kLowResolutionHalvings; ++step) {
        // Two steps take 256 by 128 to 128 by 64 and then to 64 by 32.
        PixelImage half(GetMipExtent(image.width, 1), GetMipExtent(image.height, 1));
        Downsample(TextureFormat::RGBA32, image.GetBytes().data(), image.width, image.height,
                   reinterpret_cast<uint8_t*>(half.pixels.data()));
        image = std::move(half);
    }
    return image;
}

AtlasSprite Shrink(AtlasSprite sprite) {
    sprite.image = Shrink(std::move(sprite.image));
    for (int16_t& width : sprite.border) {
        // The shift rounds down: a border of 10 becomes 2, and one of 3 becomes 0. A sprite whose
        // borders all vanish is then written as a plain one.
        width >>= kLowResolutionHalvings;
    }
    return sprite;
}

}  // namespace Lightfoot::Cook
