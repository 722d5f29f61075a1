#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/text/text_settings.h"

namespace Vellum {

class TextLayout;
struct LayoutLine;

struct TextVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

/// Where one UTF-16 unit stands: the caret position before it, at the top of its line, and its advance.
struct TextCharInfo {
    Vector2 cursorPos;
    float charWidth = 0.0f;
};

struct TextLineInfo {
    int startCharIdx = 0;
    /// The distance to the top of the next line, which includes `leading`.
    int height = 0;
    float topY = 0.0f;
    /// What the line spacing adds below the line.
    float leading = 0.0f;
};

/// What a Populate that notes its changes wrote differently, bit for bit, from the vertices that the generator held
/// before, for a caller that keeps a converted copy of them and would otherwise compare them all.
struct TextQuadChanges {
    /// Each write of vertices by any generator gets a stamp of its own; 0 stands for none.
    uint64_t before = 0;
    uint64_t after = 0;

    /// The quads from the first that differs to the last that does, or none.
    int firstQuad = 0;
    int quadCount = 0;

    /// The least and greatest x and y of all corners written, or infinities of the wrong sign when there are none.
    Vector2 min;
    Vector2 max;
};

/// Lays a text out and keeps the result. All results are in scaled pixels (units times the scale factor), relative to
/// the pivot, with y up. Indices count UTF-16 units of the text, tags included. Main thread only.
class TextGenerator {
public:
    static constexpr int kVerticesPerQuad = 4;

    /// Does nothing when text, settings and the font's texture are what they were. Puts all of the text's glyphs into
    /// that texture, also those that are cut off, which may raise Font::textureRebuilt; listeners may use this very
    /// generator. Without a font the result is that of an empty text, and the answer false.
    bool Populate(std::u16string_view text, const TextGenerationSettings& settings);

    /// The same, and compares each quad with the one it writes over, which GetQuadChanges then tells.
    bool PopulateNotingChanges(std::u16string_view text, const TextGenerationSettings& settings);

    /// Of the vertices that the generator holds now.
    uint64_t GetStamp() const { return stamp; }

    /// Of the last write that noted its changes: they describe the vertices held now only while `after` is the stamp.
    const TextQuadChanges& GetQuadChanges() const { return quadChanges; }

    /// Makes the next Populate lay the text out again.
    void Invalidate() { isValid = false; }

    /// The width of the longest line when nothing wraps. Measuring ignores best fit, and changes neither this
    /// generator's result nor the font's texture.
    static float GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings);

    /// The height of all lines at the settings' width.
    static float GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings);

    /// Four for each quad, from its top left corner clockwise.
    std::span<const TextVertex> GetVertices() const { return vertices; }

    /// One for each visible unit, and one more for the position after the last.
    std::span<const TextCharInfo> GetCharacters() const { return characters; }

    /// At least one after any Populate.
    std::span<const TextLineInfo> GetLines() const { return lines; }

    int GetCharacterCount() const { return static_cast<int>(characters.size()); }
    int GetLineCount() const { return static_cast<int>(lines.size()); }

    /// The number of units before the first line that was cut off.
    int GetCharacterCountVisible() const { return characters.empty() ? 0 : GetCharacterCount() - 1; }

    /// The generation extents, or the text's own bounds when the settings asked for them.
    const Rect& GetRectExtents() const { return rectExtents; }

    /// The size in scaled pixels at which untagged characters were laid out.
    int GetFontSizeUsed() const { return fontSizeUsed; }

private:
    // The writer stores the quads: as they are, or noting how they differ from those they replace.
    template <class Writer>
    bool PopulateWith(std::u16string_view text, const TextGenerationSettings& settings);
    bool IsCurrent(std::u16string_view text, const TextGenerationSettings& settings) const;
    template <class Writer>
    void Store(const TextLayout& layout, std::u16string_view text, const TextGenerationSettings& settings);
    template <class Writer>
    void WriteLines(const TextLayout& layout, std::span<const LayoutLine> shown);

    /// Returns the place for the next quad.
    template <class Writer>
    TextVertex* WriteLine(const TextLayout& layout, const LayoutLine& line, Vector2 topLeft, TextVertex* quad,
                          Writer& writer);

    std::u16string lastText;
    TextGenerationSettings lastSettings;
    uint32_t lastTextureVersion = 0;
    bool isValid = false;

    std::vector<TextVertex> vertices;
    uint64_t stamp = 0;
    TextQuadChanges quadChanges;
    std::vector<TextCharInfo> characters;
    std::vector<TextLineInfo> lines;
    Rect rectExtents;
    int fontSizeUsed = 0;
};

}  // namespace Vellum
