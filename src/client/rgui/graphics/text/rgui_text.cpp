/*
 * Turns a text record into a mesh of glyph quads. ReadTextItem copies the record, and
 * OnAwakeInNodeTree then finds the font through UseFont, the one place here that assigns it.
 * Setters only mark the text dirty. A rebuild enters UpdateMesh, which prepares the settings,
 * takes a matching generator, populates it and hands the glyphs to BuildMesh, which reuses a
 * shared mesh or fills one. Settings must be prepared before a generator is asked for, because
 * they are part of the key under which generators are shared.
 */
#include "client/rgui/graphics/text/rgui_text.h"

#include "base/utf.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/graphics/text/rgui_font_update_tracker.h"
#include "client/rgui/graphics/text/rgui_fonts.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/guarded_call.h"
#include "engine/text/font.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_materials.h"

namespace Lightfoot {
namespace {

// The count is checked after it is raised, so the first four text changes still look for a shared
// generator and the fifth moves the text to one of its own.
constexpr int kChangesToLeaveCache = 5;
constexpr Vector2 kExtentsWithoutSize{1500.0f, 60.0f};

/// An offset that is all but zero moves nothing.
Vector2 GetGlyphShift(Vector2 roundingOffset) {
    return IsWithinEpsilon(roundingOffset, Vector2::kZero) ? Vector2::kZero : roundingOffset;
}

// Scratch that texts write through in turn; what it holds counts only within one BuildMesh.
RGUIVertexStream sharedStream;

}  // namespace

void LabelFields(RGUIArchive& archive, TextItem& item) {
    archive.String("text", item.textStrId);
    archive.Indexed("font", item.font, kAsInt16);
    archive.Indexed("color", item.color);
    archive.MaterialId("material", item.materialId);
    archive.Value("maskable", item.maskable);
    archive.Value("maskStencilable", item.maskStencilable);
    archive.Value("raycastTarget", item.raycastTarget);
}

void Fields(RGUIArchive& archive, TextItem& item) {
    LabelFields(archive, item);
    archive.Value("useOverrideCanvas", item.useOverrideCanvas);
    // The order goes through the archive only when the flag is set, so the flag has to come first;
    // otherwise the item's order stays as it was.
    if (item.useOverrideCanvas) {
        archive.Value("overrideCanvasOrder", item.overrideCanvasOrder);
    }
}

void RGUIText::ReadInPool(int index) {
    RGUIGraphic::ReadInPool(index);
    ReadTextItem(GetItem<TextItem>(index));
}

// Copies values without marking anything dirty or loading anything. Strings come by id from the
// string table.
void RGUIText::ReadTextItem(const TextItem& item) {
    text = GetString(item.textStrId);
    // shownText is the UTF-16 form that gets laid out, so it must be renewed wherever text is
    // assigned.
    AssignUtf16(shownText, text);
    color = item.color;
    materialId = item.materialId;
    maskable = item.maskable;
    maskStencilable = item.maskStencilable;
    raycastTarget = item.raycastTarget;
    useOverrideCanvas = item.useOverrideCanvas;
    overrideCanvasOrder = item.overrideCanvasOrder;

    const FontItem& font = item.font;
    // Only the name is kept here. The font itself is looked up on awaking, when the language in
    // use decides the bundle.
    fontAssetName = GetString(font.fontId);
    settings.color = color;
    settings.fontSize = font.fontSize;
    settings.fontStyle = static_cast<FontStyle>(font.fontStyle);
    settings.textAnchor = static_cast<TextAnchor>(font.alignment);
    settings.alignByGeometry = font.alignByGeometry;
    settings.lineSpacing = font.lineSpacing;
    settings.richText = font.richText;
    settings.horizontalOverflow = static_cast<HorizontalWrapMode>(font.horizontalOverflow);
    settings.verticalOverflow = static_cast<VerticalWrapMode>(font.verticalOverflow);
    settings.resizeTextForBestFit = font.bestFit;
    settings.resizeTextMinSize = font.minSize;
    settings.resizeTextMaxSize = font.maxSize;
}

void RGUIText::OnAwakeInNodeTree() {
    RGUIGraphic::OnAwakeInNodeTree();
    UseSharedMaterial(materialId);
    // Without a font name, a font given earlier through SetFont stays in place.
    const Handle<Font> font = fontAssetName.empty()
                                  ? settings.font
                                  : RGUIFonts::GetOrLoadFont(*this, fontAssetName, WebGLLanguages::GetUseLangType());
    // The default font stands in while the named one is still loading. Its arrival replaces it
    // later.
    UseFont(font ? font : RGUICore::defaultFont);
}

void RGUIText::OnDisableInNodeTree() {
    RGUIGraphic::OnDisableInNodeTree();
    // Only the count starts again. A text that has already left the cache stays out of it.
    cacheSettingChangeCount = 0;
}

void RGUIText::OnDestroyInNodeTree() {
    RGUIGraphic::OnDestroyInNodeTree();
    ReleaseGenerator();
    RGUIFontUpdateTracker::UntrackFontRebuild(settings.font, *this);
}

void RGUIText::Release() {
    RGUIGraphic::Release();
    // Unlike the shared stream, this record belongs to the text and carries over between flushes,
    // so it is emptied with the text.
    flushedCorners = {};
    // A text that never awoke may still have been measured or given a font.
    ReleaseGenerator();
    RGUIFontUpdateTracker::UntrackFontRebuild(settings.font, *this);
}

// The generator is not touched here; the next GetTextGenerator notices that a shared one no longer
// fits. The text must be assigned before the layout change is reported, so that a measurement sees
// the new one.
void RGUIText::SetText(const std::string& value) {
    if (text == value) {
        return;
    }
    text = value;
    AssignUtf16(shownText, text);
    SetVertexDirty();
    RGUINodeTree::OnLayoutChange(node);
}

// The material is marked dirty along with the vertices because GetMaterial chooses by font and the
// texture comes from the font.
void RGUIText::SetFont(const Handle<Font>& font) {
    if (!font || font == settings.font) {
        return;
    }
    UseFont(font);
    SetVertexDirty();
    SetMaterialDirty();
    OnFontChanged();
}

void RGUIText::SetLangType(int langType) {
    if (!fontAssetName.empty() && langType != WebGLLanguages::GetUseLangType() &&
        WebGLLanguages::IsVaildLangType(langType)) {
        // If the font is not loaded yet, the empty handle is ignored by SetFont and the text keeps
        // its present font for now.
        SetFont(RGUIFonts::GetOrLoadFont(*this, fontAssetName, langType));
    }
}

// A font other than the default takes the text out of the cache for good: going back to the
// default font does not set the flag again.
void RGUIText::UseFont(const Handle<Font>& font) {
    if (font != RGUICore::defaultFont) {
        isUseCacheTextGenerator = false;
        ReleaseGenerator();
    }
    // Untracking needs the old font, so it must come before the assignment; after it, the text
    // would stay registered with the font it has left.
    RGUIFontUpdateTracker::UntrackFontRebuild(settings.font, *this);
    settings.font = font;
    TakeFontTexture();
    RGUIFontUpdateTracker::TrackFontRebuild(font, *this);
}

// A missing font or font material leaves the texture empty.
void RGUIText::TakeFontTexture() {
    const Handle<Material> fontMaterial = settings.font ? settings.font->GetMaterial() : nullptr;
    texture = fontMaterial ? fontMaterial->GetMainTexture() : nullptr;
}

bool RGUIText::OnRebuildFont() {
    TakeFontTexture();
    // A text that is not showing only gets marked, and rebuilds when it is next rendered.
    if (!IsActiveAndEnabled() || node->IsOffUILogic()) {
        SetVertexDirty();
        SetMaterialDirty();
        return false;
    }
    // The pass that caused the rebuild may have left this node behind, and the frame must not show stale glyphs.
    isVertexDirty = true;
    isMaterailDirty = true;
    OnRender();
    return true;
}

// A font of fixed size is scaled from its own size to the wanted one: own size 32 and font size 16
// give 2, so UpdateMesh multiplies positions by 0.5. Callers divide by the result, which is why
// sizes that are not positive give 1.
float RGUIText::GetPixelsPerUnit() const {
    if (!node->canvasNode || !node->canvasNode->canvas) {
        return 1.0f;
    }
    if (!settings.font || settings.font->IsDynamic()) {
        return node->canvasNode->canvas->GetScaleFactor();
    }
    const int ownSize = settings.font->GetFontSize();
    return ownSize > 0 && settings.fontSize > 0 ? static_cast<float>(ownSize) / settings.fontSize : 1.0f;
}

// A material of the text's own wins. Otherwise the default font has a canvas material to itself,
// and other fonts use the general one.
Handle<Material> RGUIText::GetMaterial() const {
    if (material) {
        return material;
    }
    return settings.font == RGUICore::defaultFont ? CanvasMaterials::GetDefaultFont() : CanvasMaterials::GetDefault();
}

void RGUIText::UpdateMaterial() {
    RGUIGraphic::UpdateMaterial();
    GuardedInvoke(onDirtyMaterialCallback);
}

// A shared generator is bound to its text and settings, so a text that differs must give it up
// rather than lay it out anew under the others. A generator taken outside the cache is kept
// whatever changes.
RGUITextGenerator& RGUIText::GetTextGenerator() {
    if (textGenerator && isUseCacheTextGenerator && !textGenerator->Serves(text, shownText, settings)) {
        // Only a changed text counts. A new size or colour also costs the shared generator, but
        // does not drive the text out of the cache.
        if (textGenerator->GetKeyText() != text && ++cacheSettingChangeCount >= kChangesToLeaveCache) {
            isUseCacheTextGenerator = false;
        }
        ReleaseGenerator();
    }
    if (!textGenerator) {
        textGenerator = &RGUITextGenerators::GetGenerator(text, shownText, settings, isUseCacheTextGenerator);
    }
    return *textGenerator;
}

void RGUIText::ReleaseGenerator() {
    // The field is emptied before the call, so releasing twice, as destroying and then Release do,
    // gives the reference back only once.
    RGUITextGenerators::ReleaseGenerator(std::exchange(textGenerator, nullptr).Get());
}

// The colour is taken again each time because it can change on the graphic without passing through
// the settings.
void RGUIText::PrepareSettings(Vector2 extents) {
    settings.generationExtents = extents + GetExtentsSlack();
    settings.scaleFactor = GetPixelsPerUnit();
    settings.pivot = node->rectTransform->GetPivot();
    settings.color = color;
}

Vector2 RGUIText::GetMeasuringExtents() const {
    const Vector2 size = node->rectTransform->GetSize();
    // One positive side is enough to keep the rectangle's size; the substitute needs both to be
    // missing.
    return size.x <= 0.0f && size.y <= 0.0f ? kExtentsWithoutSize : size;
}

LayoutElementSize RGUIText::GetLayoutElementSize(int axis) {
    // For a rectangle with a size these are the extents that UpdateMesh uses too, so measuring and
    // building can share one generator.
    PrepareSettings(GetMeasuringExtents());
    float preferred = 0.0f;
    if (axis == 0) {
        preferred = RGUITextGenerators::GetPreferredWidth(GetTextGenerator(), shownText, settings);
    } else if (axis == 1) {
        preferred = RGUITextGenerators::GetPreferredHeight(GetTextGenerator(), shownText, settings);
    }
    // The generator measures in pixels: 200 at a scale of 2 is a preferred size of 100 units. An
    // axis other than 0 or 1 gives 0.
    return {.preferredSize = preferred / settings.scaleFactor, .flexibleSize = -1.0f};
}

// Returns false without a font or without glyphs; in both cases BuildMesh is not reached.
bool RGUIText::UpdateMesh() {
    if (!settings.font) {
        return false;
    }
    PrepareSettings(node->rectTransform->GetSize());
    RGUITextGenerator& generator = GetTextGenerator();
    // The generator's own vertices are flushed as they are, and it tells which quads changed cheaper than a copy could.
    if (WritesGeneratedGlyphs() && !CachesVertices(generator)) {
        generator.PopulateNotingChanges(shownText, settings);
    } else {
        generator.Populate(shownText, settings);
    }

    // Asked for again: if that rebuilt the font's texture, callbacks have run.
    Glyphs glyphs{.generator = GetTextGenerator(), .unitsPerPixel = 1.0f / settings.scaleFactor};
    // Vertices that are not cached would be converted into a list only to be copied from it once.
    if (WritesGeneratedGlyphs() && !CachesVertices(glyphs.generator)) {
        glyphs.generated = glyphs.generator.GetVertices();
    } else {
        // Uncached vertices lie in a buffer that the next text overwrites, so the glyphs must be
        // written before another text converts its own.
        glyphs.vertices = RGUITextGenerators::GetVertices(glyphs.generator, glyphs.verticesId);
    }
    const bool hasGlyphs = !glyphs.vertices.empty() || !glyphs.generated.empty();
    if (hasGlyphs) {
        const Vector2 first =
            glyphs.vertices.empty() ? glyphs.generated.front().position.XY() : glyphs.vertices.front().position.XY();
        // The whole text moves by what the first vertex needs. At a scale of 2, a vertex at pixel
        // 21 lies at 10.5 units; if that is adjusted to 11, everything shifts by 0.5.
        const Vector2 firstCorner = first * glyphs.unitsPerPixel;
        glyphs.roundingOffset = GetPixelAdjustPoint(firstCorner) - firstCorner;
        BuildMesh(glyphs);
    }
    GuardedInvoke(onDirtyVertsCallback);
    return hasGlyphs;
}

bool RGUIText::CachesVertices(const RGUITextGenerator& generator) const {
    // A text that has left the cache holds a generator of its own, which caches nothing, so the flag answers without
    // reading the generator's record, whose line nothing else in the frame needs.
    return isUseCacheTextGenerator && RGUITextGenerators::CachesVertices(generator);
}

void RGUIText::BuildMesh(const Glyphs& glyphs) {
    // UpdateMesh fills just one of the two lists, so the sum is the length of that one.
    int vertCount = CountOf(glyphs.vertices) + CountOf(glyphs.generated);
    node->comBlock->TryGenerateModifyMeshCount(vertCount);
    const SharedMeshUse use = TryUseSharedMesh(glyphs, vertCount);
    if (use == SharedMeshUse::Reused) {
        OnMeshReused(glyphs);
        return;
    }
    // When sharing is neither refused nor satisfied by a finished mesh, graphicMesh is a shared
    // one that this text still has to fill below.
    if (use == SharedMeshUse::Refused) {
        TryCreateGraphicMesh(vertCount);
    }
    Mesh& mesh = *graphicMesh->mesh;
    // Modifiers need the vertices in the stream, so the direct flush is tried only without them.
    if (!node->comBlock->HasEnabledModifier() && FlushGlyphs(glyphs, sharedStream, mesh)) {
        return;
    }
    sharedStream.BeginWrite();
    WriteGlyphs(glyphs, sharedStream);
    node->comBlock->ModifyMesh(sharedStream);
    sharedStream.Flush(mesh);
}

RGUIGraphic::SharedMeshUse RGUIText::TryUseSharedMesh(const Glyphs& glyphs, int vertCount) {
    // An id of 0 means that the vertices are not cached, and so nothing identifies them to other
    // texts.
    if (glyphs.verticesId <= 0 || !RGUIGraphicMeshPool::isUseSharedMesh) {
        return SharedMeshUse::Refused;
    }
    RGUIGraphicMeshIdentifier& key = RGUIGraphicMeshPool::AllocateMeshIdentifier();
    key.AddInt(ToUnderlying(comType));
    // Equal texts at different fractions of a pixel get different offsets and therefore different
    // vertices, so they must not share a mesh.
    key.AddVec2(glyphs.roundingOffset);
    key.AddInt(glyphs.verticesId);
    if (!TryAddToMeshKey(key)) {
        // The key was allocated above and does not reach UseSharedMesh on this path, so it is
        // given back here.
        RGUIGraphicMeshPool::ReleaseMeshIdentifier(key);
        return SharedMeshUse::Refused;
    }
    return UseSharedMesh(key, vertCount);
}

bool RGUIText::FlushGlyphs(const Glyphs& glyphs, RGUIVertexStream& stream, Mesh& mesh) {
    const Vector2 offset = GetGlyphShift(glyphs.roundingOffset);
    if (glyphs.generated.empty()) {
        stream.FlushScaledQuads(glyphs.vertices, glyphs.unitsPerPixel, offset, mesh);
    } else {
        stream.FlushScaledQuads(glyphs.generator, glyphs.unitsPerPixel, offset, mesh, flushedCorners);
    }
    return true;
}

// Must place glyphs just as FlushGlyphs does, or a text would move when a modifier is switched on
// or off.
void RGUIText::WriteGlyphs(const Glyphs& glyphs, RGUIVertexStream& stream) {
    const Vector2 offset = GetGlyphShift(glyphs.roundingOffset);
    if (glyphs.generated.empty()) {
        stream.WriteScaledQuads(glyphs.vertices, glyphs.unitsPerPixel, offset);
    } else {
        stream.WriteScaledQuads(glyphs.generated, glyphs.unitsPerPixel, offset);
    }
}

void RGUIText::GetInspectorInfo(bool& maskable, bool& maskStencilable, bool& raycastTarget, std::string& text,
                                Color& color, TextGenerationSettings& settings, float& canvasRendererAlpha,
                                bool& useOverrideCanvas, int& overrideCanvasOrder,
                                Handle<GameObject>& srpGraphicGo) const {
    // The parameters hide the fields of the same names, so `this->` is needed to reach the fields.
    maskable = this->maskable;
    maskStencilable = this->maskStencilable;
    raycastTarget = this->raycastTarget;
    text = this->text;
    color = this->color;
    settings = this->settings;
    canvasRendererAlpha = this->canvasRendererAlpha;
    useOverrideCanvas = this->useOverrideCanvas;
    overrideCanvasOrder = this->overrideCanvasOrder;
    srpGraphicGo = GetSrpGraphicObject();
}

}  // namespace Lightfoot
