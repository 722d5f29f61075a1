/*
 * Lays out a string with a font and turns the glyphs into quads for the canvas. Settings are built
 * from the stored style plus whatever depends on the moment: the effective font, the colour, the
 * scale and the pivot. The generator works in its own pixels, so sizes and positions are divided
 * by the scale factor on the way back to units. Texts are also marked dirty when their font's
 * texture is rebuilt or the default font changes.
 */
#include "engine/ui/widgets/text.h"

#include "base/utf.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Vellum {
namespace {

constexpr int kDefaultFontSize = 14;
constexpr int kDefaultMinSize = 10;
constexpr int kDefaultMaxSize = 40;

Handle<Font> defaultFont;

/// A snapshot, since dirtying a text raises its events.
std::vector<Handle<Text>> FindEnabledTextsOf(const Handle<Font>& font) {
    std::vector<Handle<Text>> texts;
    for (Graphic* graphic : Graphic::GetEnabledGraphics()) {
        // Compares the effective font, so texts without a font of their own are found when the
        // default is asked for.
        if (Text* text = graphic->As<Text>(); text && text->GetFont() == font) {
            texts.emplace_back(text);
        }
    }
    return texts;
}

}  // namespace

Handle<Font> Text::GetDefaultFont() {
    return defaultFont;
}

void Text::SetDefaultFont(const Handle<Font>& font) {
    defaultFont = font;
    // Runs after the assignment, because texts without a font match the new default only from then
    // on.
    OnFontTextureRebuilt(font);
}

void Text::OnFontTextureRebuilt(const Handle<Font>& font) {
    for (const Handle<Text>& text : FindEnabledTextsOf(font)) {
        // The events of a text dirtied earlier in the loop may have destroyed this one.
        if (text) {
            text->SetAllDirty();
        }
    }
}

Text::Text() {
    style.fontSize = kDefaultFontSize;
    style.resizeTextMinSize = kDefaultMinSize;
    style.resizeTextMaxSize = kDefaultMaxSize;
    style.richText = true;
    style.glyphMode = GlyphMode::Compact;
}

Handle<Font> Text::GetFont() const {
    return style.font ? style.font : defaultFont;
}

void Text::SetFont(const Handle<Font>& value) {
    // Compares the text's own setting and not the effective font, so setting the default font
    // explicitly also dirties the text.
    if (std::exchange(style.font, value) != value) {
        SetAllDirty();
    }
}

float Text::GetPixelsPerUnit() const {
    const Handle<Font> font = GetFont();
    if (font && !font->IsDynamic()) {
        // A font that is not dynamic has glyphs of one fixed size, so the ratio of sizes does the
        // scaling. A font of size 32 shown at size 16 gives 2 generator pixels to a unit. If
        // either size is not positive the result is 1, which avoids a division by zero here and a
        // zero scale in the callers that divide by it.
        const bool hasSizes = font->GetFontSize() > 0 && style.fontSize > 0;
        return hasSizes ? static_cast<float>(font->GetFontSize()) / static_cast<float>(style.fontSize) : 1.0f;
    }
    const Handle<Canvas> canvas = GetCanvas();
    // A dynamic font follows the canvas scale, so its glyphs are made at their size on the screen.
    // A text with no font at all ends up here too.
    return canvas ? canvas->GetScaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings settings = style;
    // Replaces the style's own font, which may be empty, with the effective one.
    settings.font = GetFont();
    settings.color = GetColor();
    settings.scaleFactor = GetPixelsPerUnit();
    settings.generationExtents = extents;
    settings.pivot = GetRectTransform()->GetPivot();
    return settings;
}

Handle<Texture> Text::GetMainTexture() const {
    const Handle<Font> font = GetFont();
    const Handle<Material> fontMaterial = font ? font->GetMaterial() : nullptr;
    // Without a font, or with a font that has no material, the base class decides.
    return fontMaterial ? fontMaterial->GetMainTexture() : Graphic::GetMainTexture();
}

Handle<Material> Text::GetDefaultMaterial() const {
    // The font material keeps only a glyph's coverage, and a bitmap font has colours of its own.
    const Handle<Font> font = GetFont();
    return font && font->IsDynamic() ? CanvasMaterials::GetDefaultFont() : CanvasMaterials::GetDefault();
}

float Text::GetPreferredWidth() const {
    const TextGenerationSettings settings = GetGenerationSettings(Vector2::kZero);
    // Measured in generator pixels and turned back into units: 120 pixels at a scale of 2 are 60
    // units.
    return TextGenerator::GetPreferredWidth(ToUtf16(text), settings) / settings.scaleFactor;
}

float Text::GetPreferredHeight() const {
    // The height depends on where lines wrap, so the current width goes in. The width must
    // therefore be settled before the height is asked for.
    const TextGenerationSettings settings = GetGenerationSettings({GetPixelAdjustedRect().width, 0.0f});
    return TextGenerator::GetPreferredHeight(ToUtf16(text), settings) / settings.scaleFactor;
}

void Text::OnPopulateMesh(VertexHelper& geometry) {
    PopulateWith(ToUtf16(text), geometry);
}

// Takes the string to draw as an argument, so a subclass can show another one while the stored
// text stays untouched. The generator keeps this layout afterwards.
void Text::PopulateWith(std::u16string_view shownText, VertexHelper& geometry) {
    const Handle<RectTransform> rect = GetRectTransform();
    const TextGenerationSettings settings = GetGenerationSettings(rect->GetSize());
    generator.Populate(shownText, settings);
    const std::span<const TextVertex> glyphs = generator.GetVertices();
    if (glyphs.empty()) {
        return;
    }

    const Vector2 firstCorner = glyphs.front().position.XY() / settings.scaleFactor;
    // One shift, found from the first corner, is applied to the whole text, so it moves onto the
    // pixel grid without changing the spacing between glyphs. If that corner lies at 10.3 and is
    // adjusted to 10.5, every corner moves by 0.2.
    const Vector2 rounding = RectTransformUtility::PixelAdjustPoint(firstCorner, *rect, GetCanvas()) - firstCorner;
    const Vector3 offset = ToVector3(rounding, 0.0f);
    // The integer division counts whole quads only. Corners and glyph vertices share one index
    // below, so they must keep the same order.
    const std::span<UIVertex> corners = geometry.AddQuads(CountOf(glyphs) / TextGenerator::kVerticesPerQuad);
    for (size_t index = 0; index < corners.size(); ++index) {
        const TextVertex& glyph = glyphs[index];
        UIVertex& corner = corners[index];
        corner.position = glyph.position / settings.scaleFactor + offset;
        corner.color = glyph.color;
        corner.uv0 = {glyph.uv.x, glyph.uv.y};
    }
}

void Text::Fields(FieldArchive& archive) {
    Graphic::Fields(archive);
    // Some keys differ from their members, such as alignment for textAnchor.
    archive.Value("text", text);
    archive.Value("font", style.font);
    archive.Value("fontSize", style.fontSize);
    archive.Value("fontStyle", style.fontStyle);
    archive.Value("lineSpacing", style.lineSpacing);
    archive.Value("supportRichText", style.richText);
    archive.Value("alignment", style.textAnchor);
    archive.Value("alignByGeometry", style.alignByGeometry);
    archive.Value("horizontalOverflow", style.horizontalOverflow);
    archive.Value("verticalOverflow", style.verticalOverflow);
    archive.Value("resizeTextForBestFit", style.resizeTextForBestFit);
    archive.Value("resizeTextMinSize", style.resizeTextMinSize);
    archive.Value("resizeTextMaxSize", style.resizeTextMaxSize);
}

}  // namespace Vellum
