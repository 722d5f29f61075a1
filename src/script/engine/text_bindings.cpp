#include "engine/graphics/shading/material.h"
#include "engine/text/font.h"
#include "engine/text/text_mesh.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindText(ScriptRegistry& registry) {
    registry.Enum<FontStyle>("Vellum.FontStyle");
    registry.Enum<TextAnchor>("Vellum.TextAnchor");
    registry.Enum<TextAlignment>("Vellum.TextAlignment");
    registry.Enum<HorizontalWrapMode>("Vellum.HorizontalWrapMode");
    registry.Enum<VerticalWrapMode>("Vellum.VerticalWrapMode");

    registry.Class<Font, Asset>("Vellum.Font")
        .Property("dynamic", &Font::IsDynamic)
        .Property("fontSize", &Font::GetFontSize)
        .Property("material", &Font::GetMaterial, &Font::SetMaterial)
        .Method("HasCharacter", &Font::HasCharacter)
        .Method("RequestCharactersInTexture", &Font::RequestCharactersInTexture, 0, FontStyle::Normal);

    registry.Class<TextMesh, Behaviour>("Vellum.TextMesh")
        .Property("text", &TextMesh::GetText, &TextMesh::SetText)
        .Property("font", &TextMesh::GetFont, &TextMesh::SetFont)
        .Property("color", &TextMesh::GetColor, &TextMesh::SetColor)
        .Property("fontSize", &TextMesh::GetFontSize, &TextMesh::SetFontSize)
        .Property("fontStyle", &TextMesh::GetFontStyle, &TextMesh::SetFontStyle)
        .Property("richText", &TextMesh::IsRichText, &TextMesh::SetRichText)
        .Property("offsetZ", &TextMesh::GetOffsetZ, &TextMesh::SetOffsetZ)
        .Property("characterSize", &TextMesh::GetCharacterSize, &TextMesh::SetCharacterSize)
        .Property("lineSpacing", &TextMesh::GetLineSpacing, &TextMesh::SetLineSpacing)
        .Property("tabSize", &TextMesh::GetTabSize, &TextMesh::SetTabSize)
        .Property("anchor", &TextMesh::GetAnchor, &TextMesh::SetAnchor)
        .Property("alignment", &TextMesh::GetAlignment, &TextMesh::SetAlignment);
}

}  // namespace Lightfoot
