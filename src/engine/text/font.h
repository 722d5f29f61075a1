#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "base/event.h"
#include "engine/assets/asset.h"
#include "engine/text/font_data.h"
#include "engine/text/glyph.h"

namespace Vellum {

class GlyphCache;
struct GlyphSet;
class Material;
class Texture2D;

/// A typeface. A dynamic one draws glyphs of any size from outlines into a texture of its own as they are asked for.
/// A bitmap one has fixed glyphs in its material's main texture.
class Font : public Asset {
    VELLUM_CLASS(Font, Asset)
public:
    /// The embedded shader of a dynamic font's own material.
    static constexpr std::string_view kShaderName = "Vellum/Font";

    /// The glyphs in a dynamic font's texture have moved or gone, so every text of that font must be generated again.
    /// Listeners may do so at once. Should that rebuild the texture once more, the event follows again afterwards.
    static Event<const Handle<Font>&> textureRebuilt;

    /// Returns an empty handle when the data holds a file that is no font.
    static Handle<Font> FromData(FontData data);

    Font();
    ~Font() override;

    bool IsDynamic() const { return !data.fileBytes.empty(); }
    /// The font file of a dynamic font; empty for a bitmap one.
    const SharedBytes& GetFileBytes() const { return data.fileBytes; }
    int GetFontSize() const { return data.fontSize; }

    /// A dynamic font makes its own on first use. The main texture stays the same object when it is rebuilt.
    Handle<Material> GetMaterial();
    void SetMaterial(const Handle<Material>& value) { material = value; }

    bool HasCharacter(char32_t character) const;

    /// May raise textureRebuilt.
    void RequestCharactersInTexture(std::u16string_view characters, int size = 0, FontStyle style = FontStyle::Normal);

    /// Nothing when the font lacks the character. The uvs are valid only while the glyph is in the texture.
    std::optional<Glyph> GetCharacterInfo(char32_t character, int size = 0, FontStyle style = FontStyle::Normal);

    /// Rises whenever the texture is rebuilt.
    uint32_t GetTextureVersion() const { return textureVersion; }

    // For the text generator.

    GlyphCache& GetGlyphCache() { return *cache; }

    /// Puts the glyphs into the texture. Returns whether that rebuilt it, in which case listeners may have run.
    bool RequestGlyphs(std::span<Glyph* const> glyphs);

protected:
    void Fields(FieldArchive& archive) override;
    void OnRelease() override;

private:
    /// Returns false when the file's bytes are no font.
    bool BuildCache();

    /// Languages often name one file under several names and in several bundles, and a font for Chinese is megabytes:
    /// a font whose file equals that of a live font takes that one's bytes and lets its own go, and shares the
    /// charge for them, so that the memory counters hold the file once.
    void ShareEqualFile();
    GlyphSet& GetGlyphSet(int size, FontStyle style);
    void UpdateTexture();
    void AnnounceRebuild();

    FontData data;
    /// The storage of the file's bytes, charged once for the fonts and the bundle that share it; the font's own charge
    /// is its atlas.
    std::shared_ptr<MemoryCharge> fileCharge;
    Handle<Material> material;

    std::unique_ptr<GlyphCache> cache;
    Handle<Texture2D> atlasTexture;
    Handle<Material> atlasMaterial;
    uint32_t textureVersion = 0;
    bool isAnnouncing = false;
    bool hasReportedOverflow = false;
};

}  // namespace Vellum
