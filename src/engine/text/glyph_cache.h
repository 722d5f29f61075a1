#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/text/font_face.h"
#include "engine/text/glyph.h"
#include "engine/text/glyph_atlas.h"

namespace Vellum {

/// The glyphs of a set that were found last, by the low bits of their characters, so that most lookups of a text take
/// neither the map's division nor its chase through nodes. Glyphs never leave their set, so an entry stays true for as
/// long as the set lives; a copy starts empty, since its entries would lead into the original's map.
class RecentGlyphs {
public:
    RecentGlyphs() = default;
    RecentGlyphs(const RecentGlyphs&) {}
    RecentGlyphs& operator=(const RecentGlyphs&) {
        entries = {};
        return *this;
    }

    Glyph* Find(char32_t character) const {
        const Entry& entry = entries[character % kSize];
        return entry.character == character ? entry.glyph : nullptr;
    }

    void Remember(char32_t character, Glyph& glyph) { entries[character % kSize] = {character, &glyph}; }

private:
    /// Characters fewer than this many apart, such as a run of neighbouring ideographs, never push each other out;
    /// characters scattered further apart still may.
    static constexpr size_t kSize = 1024;

    struct Entry {
        char32_t character = 0;
        Glyph* glyph = nullptr;
    };

    std::array<Entry, kSize> entries{};
};

/// The glyphs of one font at one size and in one style.
struct GlyphSet {
    int size = 0;
    FontStyle style = FontStyle::Normal;
    LineMetrics line;
    std::unordered_map<char32_t, Glyph> glyphs;
    RecentGlyphs recent;
};

/// Remembers a font's measured glyphs, at addresses that never change, and packs the images of those that are drawn.
/// A bitmap font has one fixed set and packs nothing.
class GlyphCache {
public:
    static constexpr int kMaxGlyphSize = 500;

    /// Stands in for inline images, so it always has a square box and an advance of the font size.
    static constexpr char32_t kPlaceholder = 0x6CE2;

    struct Packing {
        /// The images that were there before have moved or gone.
        bool rebuilt = false;
        bool overflowed = false;
    };

    explicit GlyphCache(std::unique_ptr<FontFace> face);
    explicit GlyphCache(GlyphSet bitmapGlyphs);

    /// The sets are found again by address.
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    bool IsDynamic() const { return face != nullptr; }
    bool HasCharacter(char32_t character) const;

    GlyphSet& GetSet(int size, FontStyle style);

    Glyph& GetGlyph(GlyphSet& set, char32_t character) {
        if (Glyph* recent = set.recent.Find(character)) {
            return *recent;
        }
        const auto found = set.glyphs.find(character);
        if (found == set.glyphs.end()) {
            return AddGlyph(set, character);
        }
        set.recent.Remember(character, found->second);
        return found->second;
    }

    /// A glyph without ink or advance.
    Glyph& GetBlank() { return blank; }

    /// Puts the glyphs into the atlas. A full atlas grows; a large one first drops all other glyphs, if it may.
    Packing Pack(std::span<Glyph* const> glyphs, bool mayDropOthers);

    /// Dynamic fonts only.
    GlyphAtlas& GetAtlas() { return *atlas; }

private:
    Glyph& AddGlyph(GlyphSet& set, char32_t character);
    bool TryPack(std::span<Glyph* const> glyphs);
    void GrowAtlas();
    void ClearAtlas();

    std::unique_ptr<FontFace> face;
    std::optional<GlyphAtlas> atlas;
    std::map<std::pair<int, FontStyle>, GlyphSet> sets;
    /// The set found last, since a text asks for the same one again and again; sets never leave the map.
    GlyphSet* lastSet = nullptr;
    std::vector<Glyph*> packed;
    Glyph blank;
};

}  // namespace Vellum
