/*
 * Makes fonts and 3D text available to scripts: one function registers the text enums first, then
 * the font class and the text class. A property bound with a getter and a setter can be written by
 * scripts, while one with a getter alone can only be read. Nothing is stored here; script calls go
 * straight to the bound C++ members.
 */
#include "engine/graphics/shading/material.h"
#include "engine/text/font.h"
#include "engine/text/text_mesh.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindText(ScriptRegistry& registry) {
    registry.Enum<FontStyle>("Vellum.FontStyle").Describe("Whether text is drawn plain, bold, italic or both.");
    registry.Enum<TextAnchor>("Vellum.TextAnchor")
        .Describe("Which of nine points of a block of text lies at its position.");
    registry.Enum<TextAlignment>("Vellum.TextAlignment")
        .Describe("How the lines of a 3D text line up with each other.");
    // Each direction has its own enum, so long lines can wrap while those below the bottom edge
    // are still shown, or the reverse.
    registry.Enum<HorizontalWrapMode>("Vellum.HorizontalWrapMode")
        .Describe("Whether lines too wide for their box wrap or run on.");
    registry.Enum<VerticalWrapMode>("Vellum.VerticalWrapMode")
        .Describe("Whether lines below the bottom of their box are cut off or shown.");

    // The second template argument names the base class. Only the material has a setter, so
    // scripts can't change a font's kind or import size. RequestCharactersInTexture needs just the
    // string: "abc" alone is passed on with size 0 and the Normal style, and a script that wants
    // another style has to give the size before it.
    registry.Class<Font, Asset>("Vellum.Font")
        .Describe(
            "A font asset: dynamic ones draw glyphs into their texture on demand, bitmap ones carry them ready-made.")
        .Property("dynamic", &Font::IsDynamic)
        .Describe("true for a font made from a font file, false for a bitmap font.")
        .Property("fontSize", &Font::GetFontSize)
        .Describe("the size in pixels at which the font was imported.")
        .Property("material", &Font::GetMaterial, &Font::SetMaterial)
        .Describe("the material that draws its glyph texture; a dynamic font makes its own on first use.")
        .Method("HasCharacter", &Font::HasCharacter)
        .Describe("true when the font can draw the character, given by its code point.")
        .Method("RequestCharactersInTexture", &Font::RequestCharactersInTexture, 0, FontStyle::Normal)
        .Describe(
            "draws the characters of a string into the font's texture at a size in pixels (0: the font's own) and "
            "style, ahead of their use.");

    registry.Class<TextMesh, Behaviour>("Vellum.TextMesh")
        .Describe("Text drawn in the 3D world by the object's renderer, such as names above heads.")
        .Property("text", &TextMesh::GetText, &TextMesh::SetText)
        .Describe("the text shown.")
        .Property("font", &TextMesh::GetFont, &TextMesh::SetFont)
        .Describe("the font, or nil when none is set.")
        .Property("color", &TextMesh::GetColor, &TextMesh::SetColor)
        .Describe("the colour of the glyphs, white by default.")
        .Property("fontSize", &TextMesh::GetFontSize, &TextMesh::SetFontSize)
        .Describe("the size in pixels; 0, the default, uses the font's own size.")
        .Property("fontStyle", &TextMesh::GetFontStyle, &TextMesh::SetFontStyle)
        .Describe("plain, bold or italic.")
        .Property("richText", &TextMesh::IsRichText, &TextMesh::SetRichText)
        .Describe("whether tags such as <color> in the text are read rather than shown; on by default.")
        .Property("offsetZ", &TextMesh::GetOffsetZ, &TextMesh::SetOffsetZ)
        .Describe("where the glyphs lie along the object's own z axis, 0 by default.")
        .Property("characterSize", &TextMesh::GetCharacterSize, &TextMesh::SetCharacterSize)
        .Describe("a factor on the size of every glyph in the world, 1 by default.")
        .Property("lineSpacing", &TextMesh::GetLineSpacing, &TextMesh::SetLineSpacing)
        .Describe("a factor on the height of a line, 1 by default.")
        .Property("tabSize", &TextMesh::GetTabSize, &TextMesh::SetTabSize)
        .Describe("the width of a tab in spaces, 4 by default.")
        .Property("anchor", &TextMesh::GetAnchor, &TextMesh::SetAnchor)
        .Describe("the point of the whole text that lies at the object's origin, upper left by default.")
        .Property("alignment", &TextMesh::GetAlignment, &TextMesh::SetAlignment)
        .Describe("how the lines line up with each other, left by default.");
}

}  // namespace Lightfoot
