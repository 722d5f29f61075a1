/*
 * Keeps measured glyphs in one set per size and style, and packs their images into a shared atlas
 * when they are asked for. GetSet finds the set, AddGlyph measures a character for it, and Pack
 * draws the glyphs that need an image, making room by growing or clearing the atlas. The list of
 * packed glyphs lets both of these correct every glyph's place. A cache made from a bitmap font
 * has one fixed set, and neither face nor atlas.
 */
#include "engine/text/glyph_cache.h"

#include <algorithm>

namespace Vellum {
namespace {

constexpr int kFirstAtlasSide = 512;

/// From this size on the atlas grows only when the glyphs in use need it, not to keep those of texts long gone.
constexpr int kLargeAtlasSide = 2048;
constexpr int kMaxAtlasSide = 4096;

/// The share of an ideograph's square that lies above the baseline.
constexpr float kIdeographAscent = 0.85f;

bool IsInvisible(char32_t character) {
    const bool isControl = character < 0x20 || (character >= 0x7F && character < 0xA0);
    const bool isZeroWidth = (character >= 0x200B && character <= 0x200F) || character == 0xFEFF;
    const bool isVariationSelector = character >= 0xFE00 && character <= 0xFE0F;
    return isControl || isZeroWidth || isVariationSelector;
}

/// The square is centred on the character's own ink, so that it still reads as that character where no image covers it.
GlyphMetrics MakeSquare(const GlyphMetrics& ink, int size) {
    // With size 20 and ink from 5 to 15, the top is 15 + (20 - 10) / 2 = 20, so the square spans 0
    // to 20 around the same centre.
    const int top = ink.HasInk() ? ink.top + (size - ink.height) / 2 : static_cast<int>(size * kIdeographAscent);
    return {.left = 0, .top = top, .width = size, .height = size, .advance = size};
}

}  // namespace

GlyphCache::GlyphCache(std::unique_ptr<FontFace> face) : face(std::move(face)), atlas(kFirstAtlasSide) {}

GlyphCache::GlyphCache(GlyphSet bitmapGlyphs) {
    sets[{}] = std::move(bitmapGlyphs);
}

bool GlyphCache::HasCharacter(char32_t character) const {
    return face ? face->HasCharacter(character) : sets.begin()->second.glyphs.contains(character);
}

GlyphSet& GlyphCache::GetSet(int size, FontStyle style) {
    if (!face) {
        // Bitmap glyphs exist in one size, so the size and style asked for are ignored.
        return sets.begin()->second;
    }
    // Clamped before the lookup, so that all sizes beyond the limit share one set.
    size = std::clamp(size, 1, kMaxGlyphSize);
    // Successive requests tend to want the same set. The pointer relies on sets staying where they
    // are when others are added.
    if (lastSet != nullptr && lastSet->size == size && lastSet->style == style) {
        return *lastSet;
    }
    const auto [entry, isNew] = sets.try_emplace({size, style});
    if (isNew) {
        entry->second = {size, style, face->MeasureLine(size)};
    }
    lastSet = &entry->second;
    return entry->second;
}

GlyphCache::Packing GlyphCache::Pack(std::span<Glyph* const> glyphs, bool mayDropOthers) {
    Packing packing;
    while (!TryPack(glyphs)) {
        // Others are dropped at most once per call, after which only growth is left, so the loop
        // ends. From side 2048 it clears, then grows to 4096, then gives up. Below 2048 it only
        // grows.
        if (mayDropOthers && atlas->GetSide() >= kLargeAtlasSide) {
            ClearAtlas();
            mayDropOthers = false;
        } else if (atlas->GetSide() < kMaxAtlasSide) {
            GrowAtlas();
        } else {
            // Glyphs that found room stay usable; the rest remain without an image.
            packing.overflowed = true;
            break;
        }
        // Growing counts as well: the pixels stay in place, but their uvs change.
        packing.rebuilt = true;
    }
    return packing;
}

Glyph& GlyphCache::AddGlyph(GlyphSet& set, char32_t character) {
    if (!face) {
        // Characters that a bitmap font lacks share this one glyph and are not added to the set.
        return blank;
    }
    const GlyphKey key{character, set.size, set.style};
    GlyphMetrics metrics = IsInvisible(character) ? GlyphMetrics{} : face->Measure(key);
    if (character == kPlaceholder) {
        metrics = MakeSquare(metrics, set.size);
    }
    // The key is kept with the glyph, because Draw needs it when the image is made later, or made
    // again after a clear.
    return set.glyphs[character] = {metrics, key};
}

bool GlyphCache::TryPack(std::span<Glyph* const> glyphs) {
    for (Glyph* glyph : glyphs) {
        // Glyphs placed by an earlier attempt are passed over, so Pack can simply try again after
        // growing. After a clear they need an image once more.
        if (!glyph->NeedsImage()) {
            continue;
        }
        const std::optional<GlyphAtlas::Spot> spot = atlas->Allocate(glyph->width, glyph->height);
        if (!spot) {
            return false;
        }
        face->Draw(glyph->key, *glyph, atlas->GetPixelsAt(*spot), atlas->GetSide());

        const float side = static_cast<float>(atlas->GetSide());
        glyph->uvMin = {spot->x / side, spot->y / side};
        glyph->uvMax = {(spot->x + glyph->width) / side, (spot->y + glyph->height) / side};
        glyph->isInTexture = true;
        // These pointers are followed when the atlas grows or is cleared, so packed glyphs must
        // not move or be removed.
        packed.push_back(glyph);
    }
    return true;
}

void GlyphCache::GrowAtlas() {
    atlas->Grow();
    for (Glyph* glyph : packed) {
        // The pixel stays while the side doubles: 256 of 512 is 0.5, 256 of 1024 is 0.25.
        glyph->uvMin *= 0.5f;
        glyph->uvMax *= 0.5f;
    }
}

void GlyphCache::ClearAtlas() {
    atlas->Clear();
    for (Glyph* glyph : packed) {
        // The old uvs remain in the glyph but mean nothing until it is packed again.
        glyph->isInTexture = false;
    }
    packed.clear();
}

}  // namespace Vellum
