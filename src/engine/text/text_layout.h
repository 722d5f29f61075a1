#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/text/glyph_cache.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_settings.h"

namespace Vellum {

/// One UTF-16 unit.
struct LayoutCell {
    Glyph* glyph;
    const GlyphSet* set;
    /// 0 for the units of a tag and the second unit of a surrogate pair.
    char32_t character;
    Color32 color;
    bool isTag;
    /// From the start of the line.
    int x;
    int advance;
};

/// A run of cells that stand on one line.
struct LayoutLine {
    int begin;
    int end;
    /// Without the spaces at which the line was wrapped.
    int width;
    /// From the top of the first line, downwards.
    int top;
    LineMetrics metrics;
    int leading;

    int GetBottom() const { return top + metrics.ascent + metrics.descent; }
};

/// Chooses a glyph for each UTF-16 unit of a text and breaks the text into lines. It only measures: it touches no
/// texture and calls no listener. Everything is in scaled pixels.
class TextLayout {
public:
    /// Without a font the result is one empty line.
    void Build(std::u16string_view text, const TextGenerationSettings& settings);

    std::span<const LayoutCell> GetCells() const { return cells; }
    std::span<const LayoutCell> GetCells(const LayoutLine& line) const {
        return GetCells().subspan(line.begin, line.end - line.begin);
    }
    std::span<const LayoutLine> GetLines() const { return lines; }

    /// The lines that are not cut off. There may be none.
    std::span<const LayoutLine> GetVisibleLines() const;

    /// The settings' extents, scaled.
    Vector2 GetExtents() const { return extents; }
    int GetFontSize() const { return fontSize; }
    int GetWidth() const;
    int GetHeight() const { return lines.back().GetBottom(); }

    /// Whether some glyph was not in the font's texture.
    bool NeedsImages() const { return needsImages; }
    std::vector<Glyph*> CollectGlyphs() const;

private:
    struct Style {
        int size;
        FontStyle fontStyle;
        Color32 color;
    };

    int FindBestFit(std::u16string_view text);
    bool Fits() const;
    void BuildAtSize(std::u16string_view text, int size);

    /// From `begin` to the end of `text`.
    void FillCells(std::u16string_view text, size_t begin, Style style);
    Style ApplyTag(Style style, const RichTextTag& tag) const;

    void BreakLines();
    LayoutLine FillLine(int begin);
    int GetTabAdvance(int x) const;
    const GlyphSet& FindLargestSet(const LayoutLine& line) const;
    void FinishLine(LayoutLine& line) const;
    int ScaleSize(int size) const;

    TextGenerationSettings settings;
    GlyphCache* cache = nullptr;
    GlyphSet* baseSet = nullptr;
    float scale = 1.0f;
    Vector2 extents;
    int fontSize = 0;
    bool needsImages = false;

    std::vector<RichTextTag> tags;
    std::vector<Style> styles;
    std::vector<LayoutCell> cells;
    std::vector<LayoutLine> lines;
};

}  // namespace Vellum
