/*
 * Turns emoji markup into a label with emoji quads and clickable buttons. A new text is parsed
 * into the string that is really shown, then marked for redrawing and measured, and the node's
 * rectangle is set to fit. When the mesh is built, WriteGlyphs emits the quads and records the
 * buttons from the same layout; a reused mesh records only the buttons. Pointer tests and clicks
 * then look the buttons up, and clicks go to the callbacks kept by button index.
 */
#include "client/rgui/graphics/text/emoji/rgui_emoji_text.h"

#include "base/utf.h"
#include "client/rgui/core/data/rgui_data.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_texts.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/guarded_call.h"
#include "engine/text/font.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot {
namespace {

/// Added to a measured size, so that rounding cannot make the text wrap or be cut off.
constexpr float kFitSlack = 1.0f;

}  // namespace

// The record is flat: the style's values stand beside the other options under names of their own,
// and the label's fields follow through LabelFields.
void Fields(RGUIArchive& archive, RGUIEmojiTextItem& item) {
    EmojiTextOptions& options = item.options;
    archive.Value("lineMode", options.style.lineMode);
    archive.Value("autoPadding", options.autoPadding);
    archive.Value("autoPaddingLineSpacing", options.autoPaddingLineSpacing);
    archive.Value("notChangeHeight", options.notChangeHeight);
    archive.Value("workingRowWidth", options.workingRowWidth);
    archive.Value("minRowWidth", options.minRowWidth);
    archive.Value("lineScale", options.style.lineScale);
    archive.Value("lineOffset", options.style.lineOffset);
    archive.Value("iconScale", options.iconScale);
    archive.Value("bigIconScale", options.bigIconScale);
    archive.Value("lineSpacingOffset", options.lineSpacingOffset);
    archive.Value("longIconScale", options.longIconScale);
    archive.Value("textOffect", options.style.textOffect);
    archive.Value("textOffectLine", options.style.textOffectLine);
    archive.Value("emojiPaddingY", options.style.emojiPaddingY);
    archive.Value("bigEmojiPaddingY", options.bigEmojiPaddingY);
    archive.Indexed("buttonScale", options.buttonScale);
    archive.Indexed("padding", options.padding);
    LabelFields(archive, item.textItem);
}

void RGUIEmojiText::ReadInPool(int index) {
    const auto& item = GetItem<RGUIEmojiTextItem>(index);
    // Kept for TryAddToMeshKey, where it names the record within its data.
    poolIndex = index;
    options = item.options;
    ReadTextItem(item.textItem);
}

void RGUIEmojiText::OnAwakeInNodeTree() {
    RGUIText::OnAwakeInNodeTree();
    material = RGUIEmojiTexts::TryGetEmojiMat();
    // Registered before parsing, because ParseText may start the atlas download, whose arrival has
    // the waiting texts drawn again.
    RGUIEmojiTexts::AddEmojiText(*this);
    ParseText();
}

void RGUIEmojiText::OnDestroyInNodeTree() {
    RGUIText::OnDestroyInNodeTree();
    Clear();
    RGUIEmojiTexts::RemoveEmojiText(*this);
}

void RGUIEmojiText::SetText(const std::string& value) {
    // An equal text is skipped unless it is empty. After Clear the text is already empty while the
    // old mesh still shows, so setting an empty text must still go through to mark it for a
    // rebuild.
    if (!value.empty() && value == text) {
        return;
    }
    text = value;
    ForceSetAllDirty();
    if (!text.empty()) {
        SetLayoutDirty();
    }
}

void RGUIEmojiText::Clear() {
    text.clear();
    shownText.clear();
    emojiHandle.Clear();
    buttonBuilder.Clear();
    callBackDir.clear();
}

void RGUIEmojiText::ForceSetAllDirty() {
    // Parsing comes first, because CalculateRect measures the shown text that it produces.
    ParseText();
    SetVertexDirty();
    CalculateRect();
}

void RGUIEmojiText::SetIconScale(float value) {
    if (value != options.iconScale) {
        // Negative scales are stored as 0. The mesh pool stays in use, as the scale is part of the
        // mesh key.
        options.iconScale = std::max(value, 0.0f);
        SetVertexDirty();
    }
}

void RGUIEmojiText::SetPadding(Vector2 value) {
    if (!IsWithinEpsilon(value, options.padding)) {
        // The mesh key names the stored record but not a changed padding, so this text stops
        // sharing meshes. Nothing here turns sharing on again.
        isUseMeshPool = false;
        options.padding = value;
        CalculateRect();
        SetLayoutDirty();
    }
}

void RGUIEmojiText::ChangeDrawing(float& option, float value) {
    // Stores the value and goes on only if it differed. These options are not in the mesh key
    // either, so sharing ends here too.
    if (std::exchange(option, value) != value) {
        isUseMeshPool = false;
        SetVertexDirty();
    }
}

float RGUIEmojiText::GetFullWidth(float rowWidth) const {
    // A row of 200 with a padding of 10 gives 200 + 10 + 1 = 211.
    return rowWidth + options.padding.x + kFitSlack;
}

void RGUIEmojiText::ParseText() {
    // The present rectangle fits the previous text. This one will wrap only at the widest.
    EmojiTextSetting setting{settings, options.iconScale, options.bigIconScale, options.longIconScale};
    setting.layout.generationExtents.x = GetFullWidth(options.workingRowWidth);
    setting.layout.scaleFactor = GetPixelsPerUnit();

    emojiHandle.ParseText(ToUtf16(text), RGUIEmojiTexts::GetLookup(), setting);
    shownText = emojiHandle.GetText();
    // The atlas is asked for only by a text that has emoji, so plain texts cause no download.
    if (HasEmoji()) {
        RGUIEmojiTexts::TryLoadEmojiTexture();
    }
}

// Fits the node's rectangle to the shown text, width first. The generator measures in pixels, and
// dividing by the scale gives canvas units: 500 pixels at a scale of 2 are 250 units, which the
// default limits of 20 and 200 cut to 200, and without padding the width becomes 201.
void RGUIEmojiText::CalculateRect() {
    const Vector2 extents = GetMeasuringExtents();
    PrepareSettings(extents);
    // A text that has not awoken has no font yet.
    TextGenerationSettings layout = settings;
    layout.font = settings.font ? settings.font : RGUICore::defaultFont;
    const float scale = layout.scaleFactor;

    const float rowWidth = TextGenerator::GetPreferredWidth(shownText, layout) / scale;
    const float width = GetFullWidth(Clamp(rowWidth, options.minRowWidth, options.workingRowWidth));
    // The height is measured at the final width, since the width decides where lines wrap and so
    // how many there are.
    layout.generationExtents.x = width;
    const float textHeight = options.notChangeHeight
                                 ? TextGenerator::GetPreferredHeight(RemoveSizeTags(shownText), layout) / scale
                                 : TextGenerator::GetPreferredHeight(shownText, layout) / scale + kFitSlack;

    // Written only on a change. Otherwise each fit could raise the dimensions flag that makes
    // OnControlLayout fit again.
    if (const Vector2 size{width, textHeight + options.padding.y}; size != extents) {
        node->rectTransform->SetSizeDelta(size);
    }
}

void RGUIEmojiText::OnControlLayout() {
    RGUIText::OnControlLayout();
    if (node->HasFlag(RGUINodeFlag::RectTransformDimensionsChange)) {
        CalculateRect();
    }
}

LayoutElementSize RGUIEmojiText::GetLayoutElementSize(int axis) {
    LayoutElementSize size = RGUIText::GetLayoutElementSize(axis);
    // The padding has only an x and a y, so another axis keeps the base class's answer.
    if (axis == 0 || axis == 1) {
        size.preferredSize += options.padding[axis] + kFitSlack;
    }
    return size;
}

bool RGUIEmojiText::UpdateMesh() {
    // Emptied before the rebuild, so that a text that ends up writing no glyphs keeps no buttons
    // from its previous mesh.
    buttonBuilder.Clear();
    return RGUIText::UpdateMesh();
}

bool RGUIEmojiText::TryAddToMeshKey(RGUIGraphicMeshIdentifier& key) const {
    // A text without data has no record to be known by, and one changed by hand no longer matches
    // its record; neither shares a mesh.
    if (!isUseMeshPool || !rguiData) {
        return false;
    }
    key.AddInt(rguiData->rguiDataId);
    key.AddInt(poolIndex);
    key.AddFloat(options.iconScale);
    // The quads are built differently with and without the atlas, so a mesh from before its
    // arrival must not be reused after it.
    key.AddInt(RGUIEmojiTexts::HasTexture() ? 1 : 0);
    return true;
}

EmojiLayout RGUIEmojiText::GetLayout(const Glyphs& glyphs) const {
    return {emojiHandle, glyphs.generator, glyphs.vertices, glyphs.unitsPerPixel};
}

void RGUIEmojiText::WriteGlyphs(const Glyphs& glyphs, RGUIVertexStream& stream) {
    if (!IsWithinEpsilon(glyphs.roundingOffset, Vector2::kZero)) {
        RGUIText::WriteGlyphs(glyphs, stream);
        return;
    }
    // Static to reuse its memory from one text to the next, hence the clearing before each use.
    static std::vector<GlyphQuad> quads;
    quads.clear();
    const EmojiLayout layout = GetLayout(glyphs);
    BuildEmojiQuads(layout, settings, options.style, RGUIEmojiTexts::HasTexture(), quads);
    for (const GlyphQuad& quad : quads) {
        stream.WriteRGUIVertexQuadPosColorUV0(quad);
    }
    buttonBuilder.Build(layout);
}

std::optional<int> RGUIEmojiText::FindButton(Vector2 screenPoint) const {
    // The canvas's own camera is used, whichever camera the event came with.
    const Handle<Canvas> canvas = node->canvasNode ? node->canvasNode->canvas : nullptr;
    const Handle<Camera> camera = canvas ? canvas->GetWorldCamera() : nullptr;
    if (!camera) {
        return std::nullopt;
    }
    const std::optional<Vector2> point =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*node->rectTransform, screenPoint, camera);
    return point ? buttonBuilder.FindButton(*point, options.buttonScale) : std::nullopt;
}

bool RGUIEmojiText::IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) {
    // What counts is that a button was found, not its number, so button 0 catches pointers as
    // well.
    return RGUIText::IsRaycastLocationValid(screenPoint, eventCamera) && FindButton(screenPoint);
}

void RGUIEmojiText::OnPointerClick(PointerEventData& event) {
    const bool isPrimary = event.button == PointerEventData::InputButton::Left;
    // Looks where the press began, not where it ended. Other mouse buttons give no index, which
    // leads to the same end as a button without a callback.
    const std::optional<int> index = isPrimary ? FindButton(event.pressPosition) : std::nullopt;
    if (const auto found = index ? callBackDir.find(*index) : callBackDir.end(); found != callBackDir.end()) {
        // A copy, since the callback may replace itself or clear the text.
        if (const ClickCallback callback = found->second) {
            GuardedCall([&] { callback(event.pressPosition.x, event.pressPosition.y); });
        }
    }
}

void RGUIEmojiText::GetInspectorInfo(float& iconScale, float& bigIconScale, float& textOffset, float& textOffsetLine,
                                     float& emojiPaddingY, float& workingRowWidth) const {
    iconScale = options.iconScale;
    bigIconScale = options.bigIconScale;
    textOffset = options.style.textOffect;
    textOffsetLine = options.style.textOffectLine;
    emojiPaddingY = options.style.emojiPaddingY;
    workingRowWidth = options.workingRowWidth;
}

}  // namespace Lightfoot
