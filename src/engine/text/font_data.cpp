/*
 * Hands the stored fields of a font and its bitmap glyphs to an archive, each under the name by
 * which stored data knows it, so a renamed key no longer matches older data.
 */
#include "engine/text/font_data.h"

#include "engine/scene/field_archive.h"

namespace Vellum {

void Fields(FieldArchive& archive, BitmapGlyph& glyph) {
    archive.Value("character", glyph.character);
    archive.Value("rect", glyph.rect);
    archive.Value("offset", glyph.offset);
    archive.Value("advance", glyph.advance);
}

void Fields(FieldArchive& archive, FontData& data) {
    archive.Value("fontSize", data.fontSize);
    archive.Value("fileBytes", data.fileBytes);
    archive.Value("textureSize", data.textureSize);
    archive.Value("lineHeight", data.lineHeight);
    archive.Value("glyphs", data.glyphs);
}

}  // namespace Vellum
