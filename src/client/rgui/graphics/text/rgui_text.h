#pragma once

#include <span>
#include <string>

#include "base/event.h"
#include "client/rgui/graphics/graphic/rgui_graphic.h"
#include "client/rgui/graphics/text/rgui_text_generators.h"

namespace Lightfoot {

struct TextItem {
    int32_t textStrId = -1;
    FontItem font;
    Color color = Color::kWhite;
    int32_t materialId = 0;
    bool maskable = true;
    bool maskStencilable = true;
    bool raycastTarget = false;
    bool useOverrideCanvas = false;
    int16_t overrideCanvasOrder = 0;
};

void Fields(RGUIArchive& archive, TextItem& item);

/// All but the override canvas, which the record of an emoji text lacks.
void LabelFields(RGUIArchive& archive, TextItem& item);

/// A label, with one quad for each UTF-16 unit. Equal labels in the default font share a generator and a mesh, until
/// one has changed its text so often that it would only churn the cache.
class RGUIText : public RGUIGraphic {
public:
    const std::string& GetText() const { return text; }
    virtual void SetText(const std::string& value);

    // These three report no layout change.
    TextAnchor GetAlignment() const { return settings.textAnchor; }
    void SetAlignment(TextAnchor value) { ChangeSetting(settings.textAnchor, value); }
    int GetFontSize() const { return settings.fontSize; }
    void SetFontSize(int value) { ChangeSetting(settings.fontSize, value); }
    float GetLineSpacing() const { return settings.lineSpacing; }
    void SetLineSpacing(float value) { ChangeSetting(settings.lineSpacing, value); }

    const Handle<Font>& GetFont() const { return settings.font; }

    /// An empty handle is ignored.
    void SetFont(const Handle<Font>& font);
    const std::string& GetFontName() const { return fontAssetName; }

    /// Asks for the text's font in a language other than the one in use.
    void SetLangType(int langType);

    FontStyle GetFontStyle() const { return settings.fontStyle; }
    bool IsRichText() const { return settings.richText; }

    /// Extents, pivot, scale and colour are those of the last rebuild or measurement.
    const TextGenerationSettings& GetGenerationSettings() const { return settings; }

    /// The settings are a copy.
    void GetInspectorInfo(bool& maskable, bool& maskStencilable, bool& raycastTarget, std::string& text, Color& color,
                          TextGenerationSettings& settings, float& canvasRendererAlpha, bool& useOverrideCanvas,
                          int& overrideCanvasOrder, Handle<GameObject>& srpGraphicGo) const;

    /// The generator's pixels to a unit of the rectangle.
    float GetPixelsPerUnit() const;

    /// Holds the layout of the last rebuild. Other texts may share it, so lay nothing else out with it.
    RGUITextGenerator& GetTextGenerator();

    // Run after every rebuild of the mesh, also of an empty one, and of the material.
    void RegisterDirtyVerticesCallback(Delegate<void()> callback) { onDirtyVertsCallback.Add(std::move(callback)); }
    void UnregisterDirtyVerticesCallback(const Delegate<void()>& callback) { onDirtyVertsCallback.Remove(callback); }
    void RegisterDirtyMaterialCallback(Delegate<void()> callback) { onDirtyMaterialCallback.Add(std::move(callback)); }
    void UnregisterDirtyMaterialCallback(const Delegate<void()>& callback) { onDirtyMaterialCallback.Remove(callback); }

    /// The font's texture was rebuilt. Returns whether the text was rebuilt at once.
    bool OnRebuildFont();

    Handle<Material> GetMaterial() const override;
    LayoutElementSize GetLayoutElementSize(int axis) override;
    void Release() override;
    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;

protected:
    /// A generated text on its way into a mesh.
    struct Glyphs {
        RGUITextGenerator& generator;
        std::span<const RGUIVertex> vertices;

        /// In place of `vertices` where they would not be cached: the generator's own, converted as they are written.
        std::span<const TextVertex> generated;

        /// Equal for equal vertices, or 0 when they are not cached.
        int verticesId = 0;
        float unitsPerPixel = 1.0f;

        /// Moves the first glyph onto a whole pixel.
        Vector2 roundingOffset;
    };

    void ReadTextItem(const TextItem& item);

    /// Brings the settings up to date with the node.
    void PrepareSettings(Vector2 extents);

    /// The rectangle's size, or a generous one while it has none.
    Vector2 GetMeasuringExtents() const;

    /// What the extents are higher than the rectangle, so that rounding does not cut a line off.
    virtual Vector2 GetExtentsSlack() const { return {0.0f, 0.5f}; }
    virtual void OnFontChanged() {}

    /// Adds what the mesh depends on besides the glyphs. False when it cannot be shared.
    virtual bool TryAddToMeshKey(RGUIGraphicMeshIdentifier&) const { return true; }
    virtual void WriteGlyphs(const Glyphs& glyphs, RGUIVertexStream& stream);

    /// When no modifier rewrites the vertices: writes them as WriteGlyphs would and flushes them into the mesh in one
    /// step. False, having done nothing, for a text that must go through WriteGlyphs.
    virtual bool FlushGlyphs(const Glyphs& glyphs, RGUIVertexStream& stream, Mesh& mesh);

    /// False for a text that lays out the converted vertices itself, which then always come in `vertices`.
    virtual bool WritesGeneratedGlyphs() const { return true; }

    /// Called in place of WriteGlyphs when a shared mesh holds them already.
    virtual void OnMeshReused(const Glyphs&) {}

    bool UpdateMesh() override;
    void UpdateMaterial() override;

    std::string text;

    /// What the generator lays out.
    std::u16string shownText;
    TextGenerationSettings settings;

private:
    template <class Value>
    void ChangeSetting(Value& setting, Value value) {
        if (std::exchange(setting, value) != value) {
            SetVertexDirty();
        }
    }

    void UseFont(const Handle<Font>& font);
    void TakeFontTexture();
    void ReleaseGenerator();
    bool CachesVertices(const RGUITextGenerator& generator) const;
    void BuildMesh(const Glyphs& glyphs);
    SharedMeshUse TryUseSharedMesh(const Glyphs& glyphs, int vertCount);

    std::string fontAssetName;
    int materialId = 0;
    FlushedCorners flushedCorners;
    Ref<RGUITextGenerator> textGenerator;
    bool isUseCacheTextGenerator = true;
    int cacheSettingChangeCount = 0;
    Event<> onDirtyVertsCallback;
    Event<> onDirtyMaterialCallback;
};

}  // namespace Lightfoot
