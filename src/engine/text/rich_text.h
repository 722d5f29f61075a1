#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace Vellum {

/// One tag that the text generator accepts, and so does not draw.
struct RichTextTag {
    enum class Kind { Bold, Italic, Size, Color, Material };

    Kind kind;
    bool closing;
    /// The index of its '<'.
    int begin;
    /// The index after its '>'.
    int end;
    /// What follows the '=', without quotes. A view into the scanned text.
    std::u16string_view value;
};

/// Replaces `tags` with the accepted tags of a text, in order and properly nested. The names are b, i, size, color and
/// material. A closing tag closes the latest open tag of its name; tags opened since then, tags that are never closed
/// and closing tags without an open one are ordinary text.
void ScanRichText(std::u16string_view text, std::vector<RichTextTag>& tags);

/// Replaces `units` with the index in `text` of each quad that GlyphMode::Compact generates for it.
void FindCompactQuadUnits(std::u16string_view text, bool richText, std::vector<int>& units);

/// Space, tab and line feed: the characters that get no quad in GlyphMode::Compact.
constexpr bool IsLayoutSpace(char32_t character) {
    return character == U' ' || character == U'\t' || character == U'\n';
}

/// Reads "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a name such as "red".
std::optional<Color32> ParseRichTextColor(std::u16string_view value);

/// Reads a positive size; a fraction is dropped.
std::optional<int> ParseRichTextSize(std::u16string_view value);

}  // namespace Vellum
