#include "engine/text/text_layout.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/numbers.h"
#include "base/utf.h"
#include "engine/math/lanes.h"
#include "engine/text/font.h"

namespace Vellum {
namespace {

/// A rectangle sized from a measured text has been divided by the scale factor and multiplied again.
constexpr float kFitTolerance = 0.01f;

/// Keeps pixel arithmetic on absurd settings from overflowing.
constexpr int kMaxStep = 4096;
constexpr size_t kMaxUnits = 1 << 17;

constexpr std::u32string_view kNeverStartsLine = U"!%),.:;?]}’”…、。〉》」』】〕〗！％），．：；？］｝～";
constexpr std::u32string_view kNeverEndsLine = U"([{‘“〈《「『【〔〖（［｛";

/// Chinese, Japanese and Korean characters with their punctuation, and pictographs: all are written without spaces.
bool IsIdeographic(char32_t character) {
    return (character >= 0x2E80 && character <= 0xD7AF) || (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0xFF00 && character <= 0xFFEF) || character >= 0x1F000;
}

/// Every character of the two lists above is ASCII, general or CJK punctuation or a full-width form, so that most
/// characters of a text need no search through them.
constexpr bool MayBeLinePunctuation(char32_t character) {
    return character < 0x80 || (character >= 0x2000 && character <= 0x206F) ||
           (character >= 0x3000 && character <= 0x303F) || (character >= 0xFF00 && character <= 0xFFEF);
}

static_assert(std::ranges::all_of(kNeverStartsLine, MayBeLinePunctuation) &&
              std::ranges::all_of(kNeverEndsLine, MayBeLinePunctuation));

bool IsListed(std::u32string_view list, char32_t character) {
    return MayBeLinePunctuation(character) && list.find(character) != list.npos;
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsLayoutSpace(before)) {
        return true;
    }
    return (IsIdeographic(before) || IsIdeographic(after)) && !IsListed(kNeverStartsLine, after) &&
           !IsListed(kNeverEndsLine, before);
}

/// Given the cells of a line up to and including the first that does not fit, returns how many stay on the line.
int FindBreak(std::span<const LayoutCell> cells) {
    const int last = CountOf(cells) - 1;
    int after = last;
    for (int before = last - 1; before >= 0; --before) {
        if (cells[before].character == 0) {
            continue;
        }
        if (!IsLayoutSpace(cells[after].character) &&
            CanBreakBetween(cells[before].character, cells[after].character)) {
            return after;
        }
        after = before;
    }
    // A word that is longer than the line is cut where it overflows.
    return last;
}

int MeasureWithoutTrailingSpaces(std::span<const LayoutCell> cells) {
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
        if (cell->character != 0 && !IsLayoutSpace(cell->character)) {
            return cell->x + cell->advance;
        }
    }
    return 0;
}

int RoundStep(float pixels) {
    return Clamp(RoundToInt(pixels), -kMaxStep, kMaxStep);
}

}  // namespace

void TextLayout::Build(std::u16string_view text, const TextGenerationSettings& newSettings) {
    settings = newSettings;
    // The one working area outlives the call that fills it, and must not keep the font loaded: that caller holds it.
    settings.font = settings.font.Uncounted();
    scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    extents = settings.generationExtents * scale;
    if (!settings.font) {
        cells.clear();
        lines.assign(1, {});
        fontSize = 0;
        needsImages = false;
        return;
    }

    // A character that straddles the limit is dropped whole: half of it would draw as a replacement box.
    const bool splitsPair =
        text.size() > kMaxUnits && IsHighSurrogate(text[kMaxUnits - 1]) && IsLowSurrogate(text[kMaxUnits]);
    text = text.substr(0, splitsPair ? kMaxUnits - 1 : kMaxUnits);
    cache = &settings.font->GetGlyphCache();
    tags.clear();
    if (settings.richText) {
        ScanRichText(text, tags);
    }
    if (settings.resizeTextForBestFit && cache->IsDynamic()) {
        BuildAtSize(text, FindBestFit(text));
    } else {
        BuildAtSize(text, ScaleSize(settings.fontSize > 0 ? settings.fontSize : settings.font->GetFontSize()));
    }
}

std::span<const LayoutLine> TextLayout::GetVisibleLines() const {
    if (settings.verticalOverflow == VerticalWrapMode::Overflow || settings.generateOutOfBounds) {
        return lines;
    }
    const auto isCutOff = [&](const LayoutLine& line) { return line.GetBottom() > extents.y + kFitTolerance; };
    return {lines.begin(), std::ranges::find_if(lines, isCutOff)};
}

int TextLayout::GetWidth() const {
    return std::ranges::max(lines, {}, &LayoutLine::width).width;
}

std::vector<Glyph*> TextLayout::CollectGlyphs() const {
    std::vector<Glyph*> glyphs(cells.size());
    std::ranges::transform(cells, glyphs.begin(), &LayoutCell::glyph);
    return glyphs;
}

int TextLayout::FindBestFit(std::u16string_view text) {
    int smallest = ScaleSize(settings.resizeTextMinSize);
    int largest = ScaleSize(settings.resizeTextMaxSize);
    while (smallest < largest) {
        const int size = (smallest + largest + 1) / 2;
        BuildAtSize(text, size);
        if (Fits()) {
            smallest = size;
        } else {
            largest = size - 1;
        }
    }
    return smallest;
}

bool TextLayout::Fits() const {
    return GetWidth() <= extents.x + kFitTolerance && GetHeight() <= extents.y + kFitTolerance;
}

void TextLayout::BuildAtSize(std::u16string_view text, int size) {
    baseSet = &cache->GetSet(size, settings.fontStyle);
    fontSize = baseSet->size;
    cells.resize(text.size());
    needsImages = false;
    styles.assign(1, {size, settings.fontStyle, std::bit_cast<Color32>(ToColorWord(ToLanes(settings.color)))});

    size_t runBegin = 0;
    for (const RichTextTag& tag : tags) {
        FillCells(text.substr(0, tag.begin), runBegin, styles.back());
        const LayoutCell tagCell{&cache->GetBlank(), baseSet, 0, styles.back().color, true};
        std::fill(cells.begin() + tag.begin, cells.begin() + tag.end, tagCell);
        runBegin = tag.end;
        if (tag.closing) {
            styles.pop_back();
        } else {
            styles.push_back(ApplyTag(styles.back(), tag));
        }
    }
    FillCells(text, runBegin, styles.back());
    BreakLines();
}

void TextLayout::FillCells(std::u16string_view text, size_t begin, Style style) {
    GlyphSet& set = tags.empty() ? *baseSet : cache->GetSet(style.size, style.fontStyle);
    // In locals and through a span, since a store to a cell might otherwise change the members, and every character
    // would read them again.
    GlyphCache& glyphs = *cache;
    const std::span<LayoutCell> all = cells;
    bool needs = false;
    for (size_t i = begin; i < text.size(); ++i) {
        char32_t character = text[i];
        if (IsHighSurrogate(character)) {
            size_t next = i;
            character = NextCodePoint(text, next);
        }
        Glyph& glyph = glyphs.GetGlyph(set, character);
        needs |= glyph.NeedsImage();

        // Field by field: copying a cell that was just put together stalls the processor, and doubles this loop's time.
        LayoutCell& cell = all[i];
        cell.glyph = &glyph;
        cell.set = &set;
        cell.character = character;
        cell.color = style.color;
        cell.isTag = false;
        cell.advance = glyph.advance;
        if (character > UINT16_MAX) {
            all[++i] = {&glyphs.GetBlank(), &set, 0, style.color};
        }
    }
    needsImages |= needs;
}

TextLayout::Style TextLayout::ApplyTag(Style style, const RichTextTag& tag) const {
    switch (tag.kind) {
        case RichTextTag::Kind::Bold:
            style.fontStyle |= FontStyle::Bold;
            break;
        case RichTextTag::Kind::Italic:
            style.fontStyle |= FontStyle::Italic;
            break;
        case RichTextTag::Kind::Size:
            if (const std::optional<int> size = ParseRichTextSize(tag.value)) {
                style.size = ScaleSize(*size);
            }
            break;
        case RichTextTag::Kind::Color:
            if (const std::optional<Color32> color = ParseRichTextColor(tag.value)) {
                // A text that fades out takes its coloured words along.
                style.color = *color;
                style.color.a = color->a * styles.front().color.a / UINT8_MAX;
            }
            break;
        case RichTextTag::Kind::Material:
            // A font has one material.
            break;
    }
    return style;
}

void TextLayout::BreakLines() {
    lines.clear();
    const int count = CountOf(cells);
    int begin = 0;
    int top = 0;
    bool hasMore = true;
    while (hasMore) {
        LayoutLine line = FillLine(begin);
        line.top = top;
        FinishLine(line);
        lines.push_back(line);

        // A final line feed opens an empty last line.
        hasMore = line.end < count || (begin < count && cells.back().character == U'\n');
        begin = line.end;
        top = line.GetBottom() + line.leading;
    }
}

LayoutLine TextLayout::FillLine(int begin) {
    const bool wraps = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float limit = extents.x + kFitTolerance;
    const int count = CountOf(cells);
    // Through a span, since a store to a cell might otherwise change where the vector keeps them.
    const std::span<LayoutCell> all = cells;
    int x = 0;
    for (int i = begin; i < count; ++i) {
        LayoutCell& cell = all[i];
        cell.x = x;
        if (cell.character == U'\n') {
            return {begin, i + 1, x};
        }
        if (cell.character == U'\t') {
            cell.advance = GetTabAdvance(x);
        }
        x += cell.advance;

        // Spaces hang over the edge, and every line takes at least one character.
        if (wraps && x > limit && cell.x > 0 && cell.advance > 0 && !IsLayoutSpace(cell.character)) {
            const int length = FindBreak(GetCells().subspan(begin, i + 1 - begin));
            return {begin, begin + length, MeasureWithoutTrailingSpaces(GetCells().subspan(begin, length))};
        }
    }
    return {begin, count, x};
}

int TextLayout::GetTabAdvance(int x) const {
    const int interval = RoundStep(settings.tabSize * cache->GetGlyph(*baseSet, U' ').advance);
    return interval > 0 ? interval - x % interval : 0;
}

const GlyphSet& TextLayout::FindLargestSet(const LayoutLine& line) const {
    if (tags.empty()) {
        return *baseSet;
    }
    const GlyphSet* largest = nullptr;
    for (const LayoutCell& cell : GetCells(line)) {
        if (!cell.isTag && (largest == nullptr || cell.set->size > largest->size)) {
            largest = cell.set;
        }
    }
    return largest != nullptr ? *largest : *baseSet;
}

void TextLayout::FinishLine(LayoutLine& line) const {
    line.metrics = FindLargestSet(line).line;
    const int height = line.metrics.ascent + line.metrics.descent;
    line.leading = RoundStep(height * settings.lineSpacing) - height;
}

int TextLayout::ScaleSize(int size) const {
    // Rounding down: a text that fits its rectangle at one scale should fit at the others.
    return FloorToInt(Clamp(size * scale + kFitTolerance, 1, GlyphCache::kMaxGlyphSize));
}

}  // namespace Vellum
