#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/math/rect.h"
#include "engine/scene/object.h"
#include "engine/text/glyph.h"

namespace Vellum {

class GlyphCache;
class Material;
class Texture2D;

/// The glyphs of a bitmap font as an artist describes them: in pixels, with y running down.
struct BitmapFontSheet {
    struct Entry {
        std::string character;
        /// Its place in the texture.
        Rect rect;
        /// From the pen, at the top of the line, to the top left corner of the image.
        Vector2Int offset;
        int advance = 0;
    };

    Vector2Int textureSize;
    int lineHeight = 0;
    std::vector<Entry> glyphs;
};

/// A typeface. A dynamic one draws glyphs of any size from outlines into a texture of its own as they are asked for.
/// A bitmap one has fixed glyphs in its material's main texture.
class Font : public Object {
    VELLUM_CLASS(Font, Object)
public:
    static constexpr int kDefaultSize = 16;

    /// The glyphs in a dynamic font's texture have moved or gone, so every text of that font must be generated again.
    /// Listeners may do so at once. Should that rebuild the texture once more, the event follows again afterwards.
    static Event<const Handle<Font>&> textureRebuilt;

    /// From the bytes of a TrueType or OpenType file. Returns an empty handle when they are neither.
    static Handle<Font> CreateDynamic(std::vector<uint8_t> fileBytes, int fontSize = kDefaultSize);
    static Handle<Font> CreateBitmap(BitmapFontSheet sheet, int fontSize);

    Font();
    ~Font() override;

    bool IsDynamic() const { return !fileBytes.empty(); }

    /// The size of a bitmap font's glyphs, and the size that a dynamic font takes for 0.
    int GetFontSize() const { return fontSize; }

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
    void UploadAtlas();
    void AnnounceRebuild();

    int fontSize = kDefaultSize;
    std::vector<uint8_t> fileBytes;
    BitmapFontSheet sheet;
    Handle<Material> material;

    std::unique_ptr<GlyphCache> cache;
    Handle<Texture2D> atlasTexture;
    Handle<Material> atlasMaterial;
    uint32_t textureVersion = 0;
    bool isAnnouncing = false;
    bool hasReportedOverflow = false;
};

}  // namespace Vellum
