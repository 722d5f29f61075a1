#pragma once

#include <string>

#include "engine/text/text_generator.h"
#include "engine/ui/widgets/graphic.h"

namespace Vellum {

/// A label. Its glyphs are drawn at the size that they have on the screen. It has one quad for each visible glyph.
class Text : public Graphic {
    VELLUM_CLASS(Text, Graphic)
public:
    /// For texts that have no font. Lasts until the engine stops.
    static Handle<Font> GetDefaultFont();
    static void SetDefaultFont(const Handle<Font>& font);

    /// For the module.
    static void OnFontTextureRebuilt(const Handle<Font>& font);

    Text();

    virtual const std::string& GetText() const { return text; }
    virtual void SetText(const std::string& value) { ChangeLayout(text, value); }

    Handle<Font> GetFont() const;
    void SetFont(const Handle<Font>& value);

    int GetFontSize() const { return style.fontSize; }
    void SetFontSize(int value) { ChangeLayout(style.fontSize, value); }
    FontStyle GetFontStyle() const { return style.fontStyle; }
    void SetFontStyle(FontStyle value) { ChangeLayout(style.fontStyle, value); }
    float GetLineSpacing() const { return style.lineSpacing; }
    void SetLineSpacing(float value) { ChangeLayout(style.lineSpacing, value); }
    bool IsSupportRichText() const { return style.richText; }
    void SetSupportRichText(bool value) { ChangeLayout(style.richText, value); }
    TextAnchor GetAlignment() const { return style.textAnchor; }
    void SetAlignment(TextAnchor value) { ChangeGeometry(style.textAnchor, value); }
    bool IsAlignByGeometry() const { return style.alignByGeometry; }
    void SetAlignByGeometry(bool value) { ChangeGeometry(style.alignByGeometry, value); }
    HorizontalWrapMode GetHorizontalOverflow() const { return style.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value) { ChangeLayout(style.horizontalOverflow, value); }
    VerticalWrapMode GetVerticalOverflow() const { return style.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value) { ChangeLayout(style.verticalOverflow, value); }
    bool IsResizeTextForBestFit() const { return style.resizeTextForBestFit; }
    void SetResizeTextForBestFit(bool value) { ChangeLayout(style.resizeTextForBestFit, value); }
    int GetResizeTextMinSize() const { return style.resizeTextMinSize; }
    void SetResizeTextMinSize(int value) { ChangeLayout(style.resizeTextMinSize, value); }
    int GetResizeTextMaxSize() const { return style.resizeTextMaxSize; }
    void SetResizeTextMaxSize(int value) { ChangeLayout(style.resizeTextMaxSize, value); }

    /// The generator's pixels to a unit of the rectangle.
    float GetPixelsPerUnit() const;
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

    /// Holds the layout of the last rebuild.
    TextGenerator& GetCachedTextGenerator() { return generator; }

    Handle<Texture> GetMainTexture() const override;
    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& geometry) override;
    Handle<Material> GetDefaultMaterial() const override;
    GraphicMeshKind GetMeshKind() const override { return GraphicMeshKind::Text; }
    void Fields(FieldArchive& archive) override;

    /// For subclasses that show something other than their text as it stands.
    void PopulateWith(std::u16string_view shownText, VertexHelper& geometry);

private:
    template <class Value>
    void ChangeLayout(Value& field, const Value& value) {
        if (ChangeGeometry(field, value)) {
            SetLayoutDirty();
        }
    }

    std::string text;
    TextGenerationSettings style;
    TextGenerator generator;
};

}  // namespace Vellum
