/*
 * Checks a font source and adds it to the import context as "Font", either as the bytes of the
 * font file or as glyphs read from JSON.
 */
#include "cook/font_importer.h"

#include "base/utf.h"
#include "cook/import_context.h"
#include "engine/text/font_data.h"
#include "engine/text/font_face.h"

namespace Lightfoot::Cook {
namespace {

void CheckGlyph(ImportContext& context, const FontData& font, size_t index) {
    const BitmapGlyph& glyph = font.glyphs[index];
    const std::string field = FieldPath("glyphs", index);
    size_t length = 0;
    if (!glyph.character.empty()) {
        NextCodePoint(glyph.character, length);
    }
    // An empty text leaves the length at 0, and a text with more than one code point is longer
    // than its first: "ab" gives 1 against a size of 2.
    if (length == 0 || length != glyph.character.size()) {
        context.Fail(FieldPath(field, "character"), "must be one character");
    }
    const Rect& rect = glyph.rect;
    // A glyph may touch the edges: with a texture 256 wide, an XMax of 256 passes and 257 fails.
    if (rect.x < 0 || rect.y < 0 || rect.XMax() > font.textureSize.x || rect.YMax() > font.textureSize.y) {
        context.Fail(FieldPath(field, "rect"), "lies outside textureSize");
    }
}

}  // namespace

void ImportDynamicFont(ImportContext& context) {
    if (!FontFace::Open(context.GetBytes())) {
        context.Fail("", "is not a TrueType or OpenType font");
    }
    context.Add("Font", FieldWriter::Write(FontData{.fileBytes = SharedBytes(Bytes(context.GetBytes()))}));
}

void ImportBitmapFont(ImportContext& context) {
    FieldValue source = context.GetJson();
    // Taken out before the rest is read as FontData, and put back unchanged into the written
    // fields below.
    FieldValue material = source.Take("material");
    const FontData font = ReadFields<FontData>(context.GetPath(), source);
    if (font.lineHeight <= 0) {
        context.Fail("lineHeight", "must be positive");
    }
    for (size_t index = 0; index < font.glyphs.size(); ++index) {
        CheckGlyph(context, font, index);
    }

    FieldValue fields = FieldWriter::Write(font);
    fields["material"] = std::move(material);
    context.Add("Font", std::move(fields));
}

}  // namespace Lightfoot::Cook
