#pragma once

// The geometry that emoji markup adds to a generated text. Glyphs are the generator's quads, in its pixels, and run
// clockwise from their top left corner.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "base/enum_names.h"
#include "client/shell/ui_data/emoji_markup.h"
#include "engine/ui/canvas/canvas_vertex.h"

namespace Lightfoot {

using GlyphQuad = std::array<CanvasVertex, TextGenerator::kVerticesPerQuad>;

/// Which edge of its characters an underline hangs from.
LIGHTFOOT_ENUM(EmojiLineMode, int, Top, Middle, Under);

/// One text as it was parsed and generated.
struct EmojiLayout {
    int GetGlyphCount() const { return static_cast<int>(vertices.size()) / TextGenerator::kVerticesPerQuad; }
    GlyphQuad GetQuad(int glyph) const;

    /// Whether a glyph stands on the line of the one before it.
    bool ContinuesLine(int glyph) const { return handle.IsSameLine(generator, glyph, glyph - 1); }

    const EmojiTextHandle& handle;
    const TextGenerator& generator;
    std::span<const CanvasVertex> vertices;
    float unitsPerPixel = 1.0f;
};

/// The box of a row of glyphs, which is as high as the tallest of them.
struct GlyphRun {
    explicit GlyphRun(const GlyphQuad& quad);
    void Extend(const GlyphRun& next);

    float left;
    float right;
    float top;
    float height;
};

/// The places where a text's buttons are: one rectangle for each line of each button index.
class RGUIEmojiTextButtonBuilder {
public:
    void Build(const EmojiLayout& layout);
    void Clear() { buttons.clear(); }

    /// The first button that holds a local point, when each rectangle is scaled about its centre.
    std::optional<int> FindButton(Vector2 point, Vector2 scale) const;

private:
    struct Button {
        int index = 0;
        std::vector<GlyphRun> runs;
        int lastGlyph = 0;
    };

    Button& GetOrAdd(int index);

    std::vector<Button> buttons;
    float unitsPerPixel = 1.0f;
};

/// How emoji and underlines are drawn. Lengths are the generator's pixels, but for `textOffect`, which is in units.
struct EmojiMeshStyle {
    EmojiLineMode lineMode = EmojiLineMode::Under;

    /// The thickness of underlines, as a share of that of the font's "_".
    float lineScale = 0.5f;
    float lineOffset = 0.0f;

    // In a text that shows an emoji, these raise the glyphs and the underlines.
    float textOffect = 0.0f;
    float textOffectLine = 0.0f;

    /// Lowers the emoji.
    float emojiPaddingY = 0.0f;

    /// Draws a long emoji as strips of its cells across its placeholders, lowered by this many units, where otherwise
    /// each placeholder shows the first cell.
    std::optional<float> longEmojiStripDrop;
};

/// Appends the quads to draw, in units: each glyph or its emoji, and each piece of an underline after its last glyph.
///
/// The emoji shader tells them apart by their uv: z and w are an emoji's place in the atlas, or -1 for a glyph that
/// flashes, and all four are 0 for an underline. Emoji are transparent while there is no atlas.
void BuildEmojiQuads(const EmojiLayout& layout, const TextGenerationSettings& settings, const EmojiMeshStyle& style,
                     bool hasAtlas, std::vector<GlyphQuad>& quads);

}  // namespace Lightfoot
