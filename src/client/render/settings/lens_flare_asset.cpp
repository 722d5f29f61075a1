/*
 * Passes a lens flare's texture, fade switches, layout and list of elements to a FieldArchive,
 * with one overload naming the fields of a single element.
 */
#include "client/render/settings/lens_flare_asset.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, LensFlareAsset::SpriteData& sprite) {
    archive.Value("useLightColor", sprite.useLightColor);
    archive.Value("useRotation", sprite.useRotation);
    archive.Value("index", sprite.index);
    archive.Value("block", sprite.block);
    archive.Value("scale", sprite.scale);
    archive.Value("offset", sprite.offset);
    archive.Value("color", sprite.color);
}

// `spriteBlocks` is the list whose elements the overload above describes; `flareTexModel` applies
// to the whole asset.
void LensFlareAsset::Fields(FieldArchive& archive) {
    archive.Value("flareSprite", flareSprite);
    archive.Value("fadeWithScale", fadeWithScale);
    archive.Value("fadeWithAlpha", fadeWithAlpha);
    archive.Value("spriteBlocks", spriteBlocks);
    archive.Value("flareTexModel", flareTexModel);
}

}  // namespace Lightfoot
