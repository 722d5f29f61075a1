/*
 * Creates a sprite atlas from arbitrary record bytes and destroys it in the same run, with one
 * cooked record of two sprites as the seed.
 */
#include "client/assets/native/rgui_sprite_atlas.h"
#include "cook/native/picture_writers.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"

namespace Lightfoot {
namespace {

/// An atlas holds texture blocks, so this covers those too.
void Read(ByteSpan input) {
    Object::DestroyImmediate(RGUISpriteAtlas::CreateAtlas(input, 0, "bundle", "atlas"));
}

std::vector<Bytes> MakeSeeds() {
    const Cook::AtlasSprite sprites[] = {{1, PixelImage(1, 1)}, {2, PixelImage(2, 2), {1, 1, 0, 0}}};
    const auto makeTexture = [](const PixelImage& page) {
        // FromImages takes a span of images, so the single page is passed as a span of length one.
        return *TextureData::FromImages({&page, 1}, TextureFormat::Alpha8, /*mipChain=*/true);
    };
    return {Cook::WriteAtlasRecord(sprites, makeTexture)};
}

const FuzzTarget target("sprite_atlas", Read, MakeSeeds, Within<RunningEngine>);

}  // namespace
}  // namespace Lightfoot
