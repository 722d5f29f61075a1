#pragma once

#include <functional>
#include <unordered_map>

#include "client/rgui/graphics/text/rgui_text.h"
#include "client/shell/ui_data/emoji_geometry.h"

namespace Lightfoot {

/// How an emoji text sizes itself and its emoji.
struct EmojiTextOptions {
    // The rectangle's width stays between these two, before the padding.
    float workingRowWidth = 200.0f;
    float minRowWidth = 20.0f;
    Vector2 padding;

    /// Fits the height as if no emoji were scaled.
    bool notChangeHeight = false;
    float iconScale = 1.0f;
    float bigIconScale = 1.0f;
    float longIconScale = 1.0f;

    /// Grows the buttons for hit tests.
    Vector2 buttonScale = Vector2::kOne;
    EmojiMeshStyle style;

    // Stored, but without effect.
    bool autoPadding = false;
    bool autoPaddingLineSpacing = false;
    float lineSpacingOffset = 0.0f;
    float bigEmojiPaddingY = 0.0f;
};

struct RGUIEmojiTextItem {
    EmojiTextOptions options;
    TextItem textItem;
};

void Fields(RGUIArchive& archive, RGUIEmojiTextItem& item);

/// A text in emoji markup (see EmojiTextHandle). It fits its rectangle to what it shows, and lets pointers through
/// everywhere but on its buttons.
class RGUIEmojiText final : public RGUIText {
public:
    /// Gets the screen position at which the press began.
    using ClickCallback = std::function<void(float x, float y)>;

    RGUIEmojiText() { settings.glyphMode = GlyphMode::Compact; }

    void SetText(const std::string& value) override;

    /// Forgets the text, its buttons and their callbacks. The mesh stays until the next rebuild.
    void Clear();
    void ForceSetAllDirty();

    bool HasEmoji() const { return emojiHandle.HasEmoji(); }
    std::vector<int> GetEmojiIndex() const { return emojiHandle.GetEmojiIndex(); }

    /// Replaces the callback of that button index.
    void AddClickListener(ClickCallback callback, int index) { callBackDir[index] = std::move(callback); }

    /// The index of the button at a screen point. There is none unless the canvas has a camera.
    std::optional<int> FindButton(Vector2 screenPoint) const;

    const EmojiTextOptions& GetOptions() const { return options; }
    void GetInspectorInfo(float& iconScale, float& bigIconScale, float& textOffset, float& textOffsetLine,
                          float& emojiPaddingY, float& workingRowWidth) const;

    // These two show from the next parse or fit on.
    void SetIconScale(float value);
    void SetWorkingRowWidth(float value) { options.workingRowWidth = value; }

    void SetPadding(Vector2 value);
    void SetEmojiPaddingY(float value) { ChangeDrawing(options.style.emojiPaddingY, value); }
    void SetBigEmojiPaddingY(float value) { ChangeDrawing(options.bigEmojiPaddingY, value); }

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnControlLayout() override;
    LayoutElementSize GetLayoutElementSize(int axis) override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) override;
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& event) override;

private:
    Vector2 GetExtentsSlack() const override { return Vector2::kZero; }
    void OnFontChanged() override { ForceSetAllDirty(); }
    bool UpdateMesh() override;
    bool TryAddToMeshKey(RGUIGraphicMeshIdentifier& key) const override;
    void WriteGlyphs(const Glyphs& glyphs, RGUIVertexStream& stream) override;
    bool FlushGlyphs(const Glyphs&, RGUIVertexStream&, Mesh&) override { return false; }
    bool WritesGeneratedGlyphs() const override { return false; }
    void OnMeshReused(const Glyphs& glyphs) override { buttonBuilder.Build(GetLayout(glyphs)); }

    EmojiLayout GetLayout(const Glyphs& glyphs) const;
    void ChangeDrawing(float& option, float value);
    void ParseText();
    void CalculateRect();

    /// Of a row, with the padding.
    float GetFullWidth(float rowWidth) const;

    EmojiTextOptions options;
    EmojiTextHandle emojiHandle;
    RGUIEmojiTextButtonBuilder buttonBuilder;
    std::unordered_map<int, ClickCallback> callBackDir;
    int poolIndex = 0;

    /// Off once the text draws in a way that its record does not tell.
    bool isUseMeshPool = true;
};

}  // namespace Lightfoot
