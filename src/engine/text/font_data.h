#pragma once

#include <string>
#include <vector>

#include "base/shared_bytes.h"
#include "engine/math/rect.h"

namespace Vellum {

class FieldArchive;

/// One glyph of a bitmap font as an artist describes it: in pixels, with y running down.
struct BitmapGlyph {
    std::string character;
    /// Its place in the texture.
    Rect rect;
    /// From the pen, at the top of the line, to the top left corner of the image.
    Vector2Int offset;
    int advance = 0;
};

/// What is stored of a font: the bytes of a TrueType or OpenType file, or else the description of a bitmap font.
struct FontData {
    /// The size of a bitmap font's glyphs, and the size that a dynamic font takes for 0.
    int fontSize = 16;
    /// Shared with the bundle that the font came from, which it may outlive.
    SharedBytes fileBytes;

    Vector2Int textureSize;
    int lineHeight = 0;
    std::vector<BitmapGlyph> glyphs;
};

void Fields(FieldArchive& archive, BitmapGlyph& glyph);
void Fields(FieldArchive& archive, FontData& data);

}  // namespace Vellum
