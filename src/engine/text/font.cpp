/*
 * Joins a font's stored data to a GlyphCache, and for a dynamic font mirrors the cache's atlas in
 * a texture. BuildCache chooses between an opened font file and a fixed bitmap sheet, and runs on
 * construction, in FromData and after loading. Requests for glyphs go through RequestGlyphs, which
 * packs them, uploads the changed rows and only then announces a rebuild. The list of live dynamic
 * fonts lets fonts with equal files share one copy of the bytes.
 */
#include "engine/text/font.h"

#include "base/log.h"
#include "base/utf.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader_library.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/guarded_call.h"
#include "engine/text/glyph_cache.h"

namespace Vellum {

namespace {

/// Keeps the pixel arithmetic of a damaged sheet from overflowing.
int LimitPixels(double pixels) {
    constexpr int kMaxPixels = 4096;
    return Clamp(RoundToInt(pixels), -kMaxPixels, kMaxPixels);
}

/// A sheet knows no baseline, so the bottom of the line serves as one.
GlyphSet ReadSheet(const FontData& sheet) {
    GlyphSet set{.size = sheet.fontSize, .line = {.ascent = LimitPixels(sheet.lineHeight)}};
    // At least one pixel each way, so that a sheet without a size does not divide by zero below.
    const Vector2 textureSize = Vector2::Max(ToVector2(sheet.textureSize), Vector2::kOne);
    for (const BitmapGlyph& entry : sheet.glyphs) {
        if (entry.character.empty()) {
            continue;
        }
        size_t index = 0;
        // Only the first code point of the entry counts, and a later entry for the same character
        // overwrites an earlier one.
        Glyph& glyph = set.glyphs[NextCodePoint(entry.character, index)];
        glyph.left = LimitPixels(entry.offset.x);
        // The offset runs down from the top of the line, the glyph's top runs up from the
        // baseline: line height 20 and offset 3 give 17.
        glyph.top = set.line.ascent - LimitPixels(entry.offset.y);
        glyph.width = LimitPixels(entry.rect.width);
        glyph.height = LimitPixels(entry.rect.height);
        glyph.advance = LimitPixels(entry.advance);
        glyph.isInTexture = glyph.HasInk();
        // The rect is measured from the top of the sheet, uvs from the bottom. In a sheet 256
        // high, rows 0 to 16 become v 0.9375 to 1.
        glyph.uvMin = Vector2{entry.rect.XMin(), textureSize.y - entry.rect.YMax()} / textureSize;
        glyph.uvMax = Vector2{entry.rect.XMax(), textureSize.y - entry.rect.YMin()} / textureSize;
    }
    return set;
}

/// The live dynamic fonts, uncounted, so that they do not keep each other loaded.
std::vector<Handle<Font>> dynamicFonts;

}  // namespace

Event<const Handle<Font>&> Font::textureRebuilt;

Handle<Font> Font::FromData(FontData data) {
    Handle<Font> font = Create<Font>();
    font->data = std::move(data);
    // Replaces the empty cache that the constructor made.
    if (!font->BuildCache()) {
        DestroyImmediate(font);
        return nullptr;
    }
    return font;
}

Font::Font() {
    // Without data this gives an empty bitmap set, so the cache can be used without a null check
    // even before the font is loaded.
    BuildCache();
}

// Defined here because the header only declares GlyphCache, and unique_ptr needs the whole type to
// delete it.
Font::~Font() = default;

Handle<Material> Font::GetMaterial() {
    // A material that was set wins over the font's own. A bitmap font without one returns an empty
    // handle.
    if (material || !IsDynamic()) {
        return material;
    }
    if (!atlasMaterial) {
        atlasMaterial = Material::Create(ShaderLibrary::GetEmbeddedShader(kShaderName));
        atlasMaterial->SetName(GetName());
    }
    if (!atlasTexture) {
        atlasTexture = Create<Texture2D>();
        atlasTexture->SetName(GetName());
        atlasTexture->SetWrapMode(TextureWrapMode::Clamp);
        // Glyphs may have been packed before there was a texture. Their rows are still marked as
        // changed, and go up now.
        UpdateTexture();
    }
    atlasMaterial->SetMainTexture(atlasTexture);
    return atlasMaterial;
}

bool Font::HasCharacter(char32_t character) const {
    return cache->HasCharacter(character);
}

void Font::RequestCharactersInTexture(std::u16string_view characters, int size, FontStyle style) {
    GlyphSet& set = GetGlyphSet(size, style);
    std::vector<Glyph*> glyphs;
    for (size_t index = 0; index < characters.size();) {
        // All glyphs are gathered before any is packed, so that one request covers them together
        // and a rebuild halfway cannot lose the first ones. A repeated character is packed once.
        glyphs.push_back(&cache->GetGlyph(set, NextCodePoint(characters, index)));
    }
    RequestGlyphs(glyphs);
}

std::optional<Glyph> Font::GetCharacterInfo(char32_t character, int size, FontStyle style) {
    if (!HasCharacter(character)) {
        return std::nullopt;
    }
    return cache->GetGlyph(GetGlyphSet(size, style), character);
}

bool Font::RequestGlyphs(std::span<Glyph* const> glyphs) {
    if (!IsDynamic()) {
        return false;
    }
    // While listeners put their glyphs back, the atlas may only grow. It can do that just a few times, so they finish.
    const GlyphCache::Packing packing = cache->Pack(glyphs, !isAnnouncing);
    // The flag is touched only on overflow, so the error is logged once per font and not on each
    // request.
    if (packing.overflowed && !std::exchange(hasReportedOverflow, true)) {
        Log::Error("The texture of font '{0}' has no room for all glyphs in use; some are not drawn", GetName());
    }
    if (atlasTexture) {
        // Must come before the announcement: listeners read the new uvs, and the texture has to
        // match them.
        UpdateTexture();
    }
    if (packing.rebuilt) {
        ++textureVersion;
        AnnounceRebuild();
    }
    return packing.rebuilt;
}

void Font::Fields(FieldArchive& archive) {
    Vellum::Fields(archive, data);
    archive.Value("material", material);
    // The cache depends on several fields, so it is built once all of them are read.
    if (archive.IsLoading() && !BuildCache()) {
        archive.Fail("fileBytes", "is not a TrueType or OpenType font");
    }
}

void Font::OnRelease() {
    // Only what the font made for itself is destroyed; a material that was set is left alone.
    DestroyImmediate(atlasMaterial);
    DestroyImmediate(atlasTexture);
}

bool Font::BuildCache() {
    // Has to come before the file is opened: the face reads the bytes in place, and swapping them
    // afterwards could free them beneath it.
    ShareEqualFile();
    std::unique_ptr<FontFace> face = IsDynamic() ? FontFace::Open(data.fileBytes.Get()) : nullptr;
    // A new cache has no atlas yet; the file is charged apart, once for all fonts that share it.
    SetMemorySize(0);
    if (face) {
        cache = std::make_unique<GlyphCache>(std::move(face));
        const Handle<Font> self = Handle<Font>(this).Uncounted();
        std::erase(dynamicFonts, nullptr);
        // Loading can build the cache of the same font again, and it must stand in the list only
        // once.
        if (std::ranges::find(dynamicFonts, self) == dynamicFonts.end()) {
            dynamicFonts.push_back(self);
        }
        return true;
    }
    fileCharge = nullptr;
    cache = std::make_unique<GlyphCache>(ReadSheet(data));
    // Bytes that could not be opened are let go, so that IsDynamic agrees with the bitmap cache
    // just made. The result is true only if there were none, as in a real bitmap font.
    return std::exchange(data.fileBytes, {}).empty();
}

void Font::ShareEqualFile() {
    fileCharge = nullptr;
    if (!IsDynamic()) {
        return;
    }
    const auto equal = std::ranges::find_if(dynamicFonts, [&](const Handle<Font>& other) {
        // The font itself may already be listed from an earlier build, and must not count as its
        // own match.
        return other && other.Get() != this && other->data.fileBytes == data.fileBytes;
    });
    if (equal != dynamicFonts.end()) {
        data.fileBytes = (*equal)->data.fileBytes;
    }
    // Bytes are charged once for their storage: a bundle that they lie in, or a font whose bytes these now are, may
    // have charged them already, and otherwise this charge is the first.
    fileCharge = MemoryCharge::ForStorage(data.fileBytes, data.fileBytes.size());
}

GlyphSet& Font::GetGlyphSet(int size, FontStyle style) {
    return cache->GetSet(size > 0 ? size : data.fontSize, style);
}

void Font::UpdateTexture() {
    GlyphAtlas& atlas = cache->GetAtlas();
    const int side = atlas.GetSide();
    // Taken even when the texture is about to be resized, so that the same rows do not go up again
    // next time.
    GlyphAtlas::Rows rows = atlas.TakeChangedRows();
    if (atlasTexture->GetWidth() != side) {
        const std::string failure = atlasTexture->Reinitialize({side, side, TextureFormat::Alpha8});
        Require(failure.empty(), "The device cannot hold a font's texture");
        // Reinitialized storage holds none of the old image, so every row is sent.
        rows = {0, side};
        SetMemorySize(atlas.GetPixels().size());
    }
    if (rows.begin < rows.end) {
        const std::span<const uint8_t> changed =
            atlas.GetPixels().subspan(rows.begin * side, (rows.end - rows.begin) * side);
        // One byte per pixel: with side 512, rows 8 to 12 are 2048 bytes from offset 4096.
        std::ranges::copy(changed, atlasTexture->GetRawTextureData().begin() + rows.begin * side);
        atlasTexture->ApplyRows(rows.begin, rows.end - rows.begin);
    }
}

void Font::AnnounceRebuild() {
    // A listener that causes another rebuild ends up here again and returns at once. The outer
    // loop sees the raised version and raises the event once more, which avoids nested
    // announcements.
    if (std::exchange(isAnnouncing, true)) {
        return;
    }
    const Handle<Font> self = this;
    uint32_t announcedVersion = 0;
    while (announcedVersion != textureVersion) {
        announcedVersion = textureVersion;
        GuardedInvoke(textureRebuilt, self);
        // A listener may have destroyed the font, after which no member may be touched, not even
        // the flag.
        if (!self) {
            return;
        }
    }
    isAnnouncing = false;
}

}  // namespace Vellum
