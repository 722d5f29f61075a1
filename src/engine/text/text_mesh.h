#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/text/text_generator.h"

namespace Vellum {

class Material;
class Mesh;

/// A text in the object's xy plane, drawn by the object's mesh renderer, which is added if it is missing. A renderer
/// without a material of its own gets the font's. Changes show in the same frame.
class TextMesh : public Behaviour {
    VELLUM_CLASS(TextMesh, Behaviour)
public:
    /// The size of a font's pixel at character size 1.
    static constexpr float kUnitsPerPixel = 0.1f;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value) { Change(text, value); }
    const Handle<Font>& GetFont() const { return font; }
    /// Switched off, it lets go of the old font at once: of its last layout and of the material it gave the renderer.
    void SetFont(const Handle<Font>& value);
    Color GetColor() const { return color; }
    void SetColor(Color value) { Change(color, value); }

    /// 0 stands for the font's own size.
    int GetFontSize() const { return fontSize; }
    void SetFontSize(int value) { Change(fontSize, value); }
    FontStyle GetFontStyle() const { return fontStyle; }
    void SetFontStyle(FontStyle value) { Change(fontStyle, value); }
    bool IsRichText() const { return richText; }
    void SetRichText(bool value) { Change(richText, value); }

    float GetOffsetZ() const { return offsetZ; }
    void SetOffsetZ(float value) { Change(offsetZ, value); }
    float GetCharacterSize() const { return characterSize; }
    void SetCharacterSize(float value) { Change(characterSize, value); }
    float GetLineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { Change(lineSpacing, value); }
    float GetTabSize() const { return tabSize; }
    void SetTabSize(float value) { Change(tabSize, value); }

    /// The point of the whole text that lies at the object's origin.
    TextAnchor GetAnchor() const { return anchor; }
    void SetAnchor(TextAnchor value) { Change(anchor, value); }

    /// How the lines stand under one another.
    TextAlignment GetAlignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { Change(alignment, value); }

    /// Empty until the text has been built.
    const Handle<Mesh>& GetMesh() const { return mesh; }

    /// Builds the texts that have changed. The engine calls it once a frame.
    static void BuildChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

private:
    template <class Value>
    void Change(Value& field, const Value& value) {
        if (field != value) {
            field = value;
            RequestBuild();
        }
    }

    void RequestBuild();
    void OnFontTextureRebuilt(const Handle<Font>& rebuilt);
    void Build();
    TextGenerationSettings GetGenerationSettings() const;
    void FillMesh();
    void HandToRenderer();
    void LetGoOfOldFont();

    std::string text;
    Handle<Font> font;
    Color color = Color::kWhite;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    float offsetZ = 0.0f;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;

    bool isBuildRequested = false;
    TextGenerator generator;
    Handle<Mesh> mesh;
    Handle<Material> fontMaterial;
};

}  // namespace Vellum
