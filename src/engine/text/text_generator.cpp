#include "engine/text/text_generator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/math/lanes.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace Vellum {
namespace {

/// One working area serves all generators. It is not valid across a call to listeners.
TextLayout& BuildLayout(std::u16string_view text, const TextGenerationSettings& settings) {
    static TextLayout layout;
    layout.Build(text, settings);
    return layout;
}

TextLayout& BuildForMeasuring(std::u16string_view text, TextGenerationSettings settings, HorizontalWrapMode wrapMode) {
    settings.resizeTextForBestFit = false;
    settings.horizontalOverflow = wrapMode;
    return BuildLayout(text, settings);
}

/// A stretch along one axis of the layout: rightwards from the start of a line, or downwards from the first line's top.
struct Stretch {
    int from = INT_MAX;
    int to = INT_MIN;

    void Include(int start, int length) {
        from = std::min(from, start);
        to = std::max(to, start + length);
    }

    Stretch Or(Stretch fallback) const { return from <= to ? *this : fallback; }

    /// The point at a share of its length.
    float At(float share) const { return from + (to - from) * share; }
};

// Called from the WriteLines of both kinds of writer, and kept inline in each, as they were in the one before.
[[gnu::always_inline]] inline Stretch MeasureAcross(const TextLayout& layout, const LayoutLine& line, bool byGeometry) {
    Stretch ink;
    if (byGeometry) {
        for (const LayoutCell& cell : layout.GetCells(line)) {
            if (cell.glyph->HasInk()) {
                ink.Include(cell.x + cell.glyph->left, cell.glyph->width);
            }
        }
    }
    return ink.Or({0, line.width});
}

[[gnu::always_inline]] inline Stretch MeasureDown(const TextLayout& layout, std::span<const LayoutLine> lines,
                                                  bool byGeometry) {
    Stretch ink;
    for (const LayoutLine& line : byGeometry ? lines : lines.first(0)) {
        for (const LayoutCell& cell : layout.GetCells(line)) {
            if (cell.glyph->HasInk()) {
                ink.Include(line.top + line.metrics.ascent - cell.glyph->top, cell.glyph->height);
            }
        }
    }
    return ink.Or({0, lines.back().GetBottom()});
}

/// Glyphs are sharp only on whole pixels. Halves all go one way, so that lines do not jitter against each other.
float SnapToPixel(float position) {
    return std::floor(position + 0.5f);
}

[[gnu::always_inline]] inline void WriteQuad(TextVertex* quad, const Glyph& glyph, Vector2 pen, Color32 color) {
    if (!glyph.isInTexture) {
        std::fill_n(quad, TextGenerator::kVerticesPerQuad, TextVertex{{pen.x, pen.y, 0.0f}, color, {}});
        return;
    }
    static_assert(offsetof(GlyphMetrics, top) == offsetof(GlyphMetrics, left) + sizeof(int) &&
                  offsetof(GlyphMetrics, width) == offsetof(GlyphMetrics, top) + sizeof(int) &&
                  offsetof(GlyphMetrics, height) == offsetof(GlyphMetrics, width) + sizeof(int));
    static_assert(offsetof(TextVertex, color) == 3 * sizeof(float) && offsetof(TextVertex, uv) == 4 * sizeof(float));

    // The box in one register: (left, top, width, height), then (left, top, right, bottom) from the pen. The far
    // corner adds the width and the negated height to the near one, as the scalar sums did. The near corner's lanes
    // add a zero of either sign, which changes nothing: the pen plus a whole number of pixels is never -0.
    using Integers = int __attribute__((vector_size(4 * sizeof(int))));
    Integers metrics;
    std::memcpy(&metrics, &glyph.left, sizeof(metrics));
    const Lanes box = __builtin_convertvector(metrics, Lanes);
    const Lanes penTwice = __builtin_shufflevector(ToLanes(pen), ToLanes(pen), 0, 1, 0, 1);
    const Lanes nearTwice = penTwice + __builtin_shufflevector(box, box, 0, 1, 0, 1);
    const Lanes corners = nearTwice + box * Lanes{0.0f, 0.0f, 1.0f, -1.0f};
    // z and the colour, the same at each corner.
    const Lanes rest{0.0f, std::bit_cast<float>(color)};
    const Lanes uv{glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x, glyph.uvMax.y};

    auto* bytes = reinterpret_cast<std::byte*>(quad);
    const auto write = [&](int index, Lanes position, Lanes coordinates) {
        StoreLanes(bytes + index * sizeof(TextVertex), position);
        StoreLowLanes(bytes + index * sizeof(TextVertex) + offsetof(TextVertex, uv), coordinates);
    };
    write(0, __builtin_shufflevector(corners, rest, 0, 1, 4, 5), __builtin_shufflevector(uv, uv, 0, 3, 0, 3));
    write(1, __builtin_shufflevector(corners, rest, 2, 1, 4, 5), __builtin_shufflevector(uv, uv, 2, 3, 2, 3));
    write(2, __builtin_shufflevector(corners, rest, 2, 3, 4, 5), __builtin_shufflevector(uv, uv, 2, 1, 2, 1));
    write(3, __builtin_shufflevector(corners, rest, 0, 3, 4, 5), __builtin_shufflevector(uv, uv, 0, 1, 0, 1));
}

/// Stores each quad as it is.
class PlainWriter {
public:
    void Write(TextVertex* quad, const Glyph& glyph, Vector2 pen, Color32 color) { WriteQuad(quad, glyph, pen, color); }

    void Finish(TextQuadChanges&, uint64_t, uint64_t) const {}
};

/// Stores each quad over the one before it, and notes whether any bit differs: a caller that keeps a converted copy of
/// the old quads then rewrites only those that changed, without keeping the old ones a second time to compare with.
class NotingWriter {
public:
    void Write(TextVertex* quad, const Glyph& glyph, Vector2 pen, Color32 color) {
        // Every quad that a generator holds was written from the position, colour and uv of its first and third
        // corners, which lay down the other two: a quad whose first and third corners stay has not changed.
        const KeyCorners before = LoadKeyCorners(quad);
        WriteQuad(quad, glyph, pen, color);
        const KeyCorners after = LoadKeyCorners(quad);
        const Bits differ = (before.first ^ after.first) | (before.third ^ after.third) | (before.uvs ^ after.uvs);

        // Between them the first and third corners hold each x and y of the quad. As comparing floats would, a NaN
        // never enters the bounds.
        const Lanes corners =
            __builtin_shufflevector(std::bit_cast<Lanes>(after.first), std::bit_cast<Lanes>(after.third), 0, 1, 4, 5);
        least = corners < least ? corners : least;
        greatest = greatest < corners ? corners : greatest;
        const bool isChanged = (differ[0] | differ[1]) != 0;
        firstChanged = isChanged && index < firstChanged ? index : firstChanged;
        endChanged = isChanged ? index + 1 : endChanged;
        ++index;
    }

    void Finish(TextQuadChanges& changes, uint64_t before, uint64_t after) const {
        const bool isAnyChanged = endChanged > 0;
        changes = {.before = before,
                   .after = after,
                   .firstQuad = isAnyChanged ? firstChanged : 0,
                   .quadCount = isAnyChanged ? endChanged - firstChanged : 0,
                   .min = Fold(least, true),
                   .max = Fold(greatest, false)};
    }

private:
    using Bits = uint64_t __attribute__((vector_size(2 * sizeof(uint64_t))));

    /// The first and third corners' positions with z and colour, and their uvs together.
    struct KeyCorners {
        Bits first;
        Bits third;
        Bits uvs;
    };

    static KeyCorners LoadKeyCorners(const TextVertex* quad) {
        constexpr size_t kUv = offsetof(TextVertex, uv);
        const auto* bytes = reinterpret_cast<const std::byte*>(quad);
        KeyCorners corners;
        std::memcpy(&corners.first, bytes, sizeof corners.first);
        std::memcpy(&corners.third, bytes + 2 * sizeof(TextVertex), sizeof corners.third);
        uint64_t uvs[2];
        std::memcpy(&uvs[0], bytes + kUv, sizeof uvs[0]);
        std::memcpy(&uvs[1], bytes + 2 * sizeof(TextVertex) + kUv, sizeof uvs[1]);
        corners.uvs = Bits{uvs[0], uvs[1]};
        return corners;
    }

    /// The two corners' coordinates joined: the lesser of each, or the greater.
    static Vector2 Fold(Lanes lanes, bool wantsLeast) {
        const auto pick = [wantsLeast](float low, float high) {
            return wantsLeast ? (high < low ? high : low) : (low < high ? high : low);
        };
        return {pick(lanes[0], lanes[2]), pick(lanes[1], lanes[3])};
    }

    int index = 0;
    int firstChanged = INT_MAX;
    int endChanged = 0;
    Lanes least{kInfinity, kInfinity, kInfinity, kInfinity};
    Lanes greatest{-kInfinity, -kInfinity, -kInfinity, -kInfinity};
};

/// The last stamp given to the vertices of any generator.
uint64_t lastStamp = 0;

}  // namespace

bool TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& settings) {
    return PopulateWith<PlainWriter>(text, settings);
}

bool TextGenerator::PopulateNotingChanges(std::u16string_view text, const TextGenerationSettings& settings) {
    return PopulateWith<NotingWriter>(text, settings);
}

template <class Writer>
bool TextGenerator::PopulateWith(std::u16string_view text, const TextGenerationSettings& settings) {
    if (IsCurrent(text, settings)) {
        return true;
    }
    const TextLayout& layout = BuildLayout(text, settings);
    if (!layout.NeedsImages()) {
        Store<Writer>(layout, text, settings);
        return isValid;
    }

    // Listeners may change what the arguments refer to, and will lay out texts of their own.
    const std::u16string keptText(text);
    const TextGenerationSettings keptSettings = settings;
    const bool rebuilt = settings.font->RequestGlyphs(layout.CollectGlyphs());
    Store<Writer>(rebuilt ? BuildLayout(keptText, keptSettings) : layout, keptText, keptSettings);
    return isValid;
}

float TextGenerator::GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings) {
    return static_cast<float>(BuildForMeasuring(text, settings, HorizontalWrapMode::Overflow).GetWidth());
}

float TextGenerator::GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings) {
    return static_cast<float>(BuildForMeasuring(text, settings, settings.horizontalOverflow).GetHeight());
}

bool TextGenerator::IsCurrent(std::u16string_view text, const TextGenerationSettings& settings) const {
    return isValid && text == lastText && settings.font && settings.font->GetTextureVersion() == lastTextureVersion &&
           settings == lastSettings;
}

template <class Writer>
void TextGenerator::Store(const TextLayout& layout, std::u16string_view text, const TextGenerationSettings& settings) {
    lastText = text;
    lastSettings = settings;
    isValid = static_cast<bool>(settings.font);
    lastTextureVersion = isValid ? settings.font->GetTextureVersion() : 0;
    fontSizeUsed = layout.GetFontSize();

    const Vector2 size = layout.GetExtents();
    rectExtents = {-size.x * settings.pivot.x, -size.y * settings.pivot.y, size.x, size.y};

    if (const std::span<const LayoutLine> visible = layout.GetVisibleLines(); !visible.empty()) {
        WriteLines<Writer>(layout, visible);
    } else {
        // When not even the first line fits, an empty one stays, for the caret to stand on.
        const LayoutLine emptyLine{.metrics = layout.GetLines().front().metrics};
        WriteLines<Writer>(layout, {&emptyLine, 1});
    }
}

template <class Writer>
void TextGenerator::WriteLines(const TextLayout& layout, std::span<const LayoutLine> shown) {
    const bool byGeometry = lastSettings.alignByGeometry;
    const Vector2 share = GetAnchorPivot(lastSettings.textAnchor);
    const Vector2 anchor{rectExtents.x + rectExtents.width * share.x, rectExtents.y + rectExtents.height * share.y};
    const float top = SnapToPixel(anchor.y + MeasureDown(layout, shown, byGeometry).At(1.0f - share.y));
    float left = kInfinity;
    float right = -kInfinity;
    Vector2 origin;

    // Resized without clearing, since all of it is about to be overwritten.
    vertices.resize(shown.back().end * kVerticesPerQuad);
    characters.resize(shown.back().end + 1);
    lines.clear();
    TextVertex* nextQuad = vertices.data();
    Writer writer;
    for (const LayoutLine& line : shown) {
        origin = {SnapToPixel(anchor.x - MeasureAcross(layout, line, byGeometry).At(share.x)), top - line.top};
        nextQuad = WriteLine(layout, line, origin, nextQuad, writer);
        left = std::min(left, origin.x);
        right = std::max(right, origin.x + line.width);
    }
    vertices.resize(nextQuad - vertices.data());
    const uint64_t before = std::exchange(stamp, ++lastStamp);
    writer.Finish(quadChanges, before, stamp);
    characters.back() = {{origin.x + shown.back().width, origin.y}};

    if (lastSettings.updateBounds) {
        const float height = static_cast<float>(shown.back().GetBottom());
        rectExtents = {left, top - height, right - left, height};
    }
}

template <class Writer>
TextVertex* TextGenerator::WriteLine(const TextLayout& layout, const LayoutLine& line, Vector2 topLeft,
                                     TextVertex* quad, Writer& writer) {
    const int height = line.metrics.ascent + line.metrics.descent + line.leading;
    lines.push_back({line.begin, height, topLeft.y, static_cast<float>(line.leading)});

    const bool isCompact = lastSettings.glyphMode == GlyphMode::Compact;
    const float baseline = topLeft.y - line.metrics.ascent;
    TextCharInfo* character = &characters[line.begin];
    for (const LayoutCell& cell : layout.GetCells(line)) {
        const float x = topLeft.x + cell.x;
        *character++ = {{x, topLeft.y}, static_cast<float>(cell.advance)};
        if (!isCompact || !(cell.isTag || IsLayoutSpace(cell.character))) {
            writer.Write(quad, *cell.glyph, {x, baseline}, cell.color);
            quad += kVerticesPerQuad;
        }
    }
    return quad;
}

}  // namespace Vellum
