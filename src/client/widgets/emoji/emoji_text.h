#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "client/shell/ui_data/emoji_geometry.h"
#include "engine/ui/events/event_handler.h"
#include "engine/ui/events/raycaster.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {

class EmojiText;

/// The places of one text's buttons: a rectangle for each line of each button number, in the text's units.
class EmojiTextButtonBuilder {
public:
    void SetEmojiHandle(const EmojiTextHandle* handle, EmojiText* text);
    void Clear() { rects.Clear(); }
    void Build(const EmojiLayout& layout) { rects.Build(layout); }

    /// The first button that holds a local point, when each rectangle is scaled about its centre.
    std::optional<int> IsClickButton(Vector2 point, Vector2 scale) const { return rects.FindButton(point, scale); }

private:
    const EmojiTextHandle* emojiHandle = nullptr;
    EmojiText* curText = nullptr;
    RGUIEmojiTextButtonBuilder rects;
};

/// A text in emoji markup (see EmojiTextHandle) on the engine's interface. It fits its rectangle to what it shows, and
/// lets pointers through everywhere but on its buttons, whose listeners get the position where the press began.
class EmojiText : public Text, public IEventHandler, public ICanvasRaycastFilter {
    VELLUM_CLASS(EmojiText, Text)
public:
    using ClickCallback = std::function<void(float x, float y)>;

    EmojiText();

    /// The text in markup. Setting it parses it again, unless it is what it was.
    void SetText(const std::string& value) override;

    /// The string that is drawn and measured.
    const std::u16string& GetEmojiText() const { return emojiText; }

    /// Forgets the text, its buttons and their listeners.
    void Clear();
    void ForceSetAllDirty();

    bool HasEmoji() const;
    std::vector<int> GetEmojiIndex() const;

    /// Replaces the listener of that button number.
    void AddClickListener(ClickCallback callback, int index) { callBackDir[index] = std::move(callback); }
    void RemoveClickListener(int index) { callBackDir.erase(index); }

    /// The number of the button at a screen point. There is none unless the canvas has a world camera.
    std::optional<int> IsClickButton(Vector2 screenPoint) const;
    void ButtonClick(int index, Vector2 pressPosition);

    float GetIconScale() const { return iconScale; }
    void SetIconScale(float value) { ChangeClamped(iconScale, value); }
    float GetBigIconScale() const { return bigIconScale; }
    void SetBigIconScale(float value) { ChangeClamped(bigIconScale, value); }
    float GetLongIconScale() const { return longIconScale; }
    void SetLongIconScale(float value) { ChangeClamped(longIconScale, value); }
    float GetTextOffect() const { return style.textOffect; }
    void SetTextOffect(float value) { ChangeClamped(style.textOffect, value); }
    float GetTextOffectLine() const { return style.textOffectLine; }
    void SetTextOffectLine(float value) { style.textOffectLine = std::max(value, 0.0f); }
    EmojiLineMode GetLineMode() const { return style.lineMode; }
    void SetLineMode(EmojiLineMode value) { ChangeGeometry(style.lineMode, value); }
    float GetLineScale() const { return style.lineScale; }
    void SetLineScale(float value) { ChangeGeometry(style.lineScale, value); }
    float GetLineOffset() const { return style.lineOffset; }
    void SetLineOffset(float value) { ChangeGeometry(style.lineOffset, value); }
    float GetEmojiPaddingY() const { return style.emojiPaddingY; }
    void SetEmojiPaddingY(float value) { ChangeGeometry(style.emojiPaddingY, value); }
    float GetBigEmojiPaddingY() const { return bigEmojiPaddingY; }
    void SetBigEmojiPaddingY(float value) { ChangeGeometry(bigEmojiPaddingY, value); }
    Vector2 GetButtonScale() const { return buttonScale; }
    void SetButtonScale(Vector2 value) { buttonScale = value; }
    Vector2 GetPadding() const { return padding; }
    void SetPadding(Vector2 value);
    bool IsAutoPadding() const { return autoPadding; }
    void SetAutoPadding(bool value);
    bool IsNotChangeHeight() const { return notChangeHeight; }
    void SetNotChangeHeight(bool value);
    bool IsTextOffect() const { return isTextOffect; }

    /// Shows from the next parse on.
    float GetWorkingRowWidth() const { return workingRowWidth; }
    void SetWorkingRowWidth(float value) { workingRowWidth = value; }
    float GetMinRowWidth() const { return minRowWidth; }

    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;

    /// A press on a button of the text stays with the text, and does nothing until it is a click.
    EventKinds GetHandledEvents() const override {
        return {EventTriggerType::PointerClick, EventTriggerType::PointerDown, EventTriggerType::PointerUp};
    }
    void OnPointerClick(PointerEventData& event) override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void OnPopulateMesh(VertexHelper& geometry) override;
    Handle<Material> GetDefaultMaterial() const override;
    void Fields(FieldArchive& archive) override;

private:
    void ChangeClamped(float& field, float value);
    void ParseText();
    void CalculateRect();
    void OnLayoutDirty();
    float MeasureHeight(std::u16string_view text, float width) const;

    std::unique_ptr<EmojiTextHandle> emojiHandle;
    float workingRowWidth = 200.0f;
    float minRowWidth = 20.0f;
    EmojiMeshStyle style;
    float iconScale = 1.0f;
    float bigIconScale = 1.0f;
    float longIconScale = 1.0f;
    float bigEmojiPaddingY = 0.0f;
    Vector2 buttonScale = Vector2::kOne;
    Vector2 padding;
    bool autoPadding = false;
    bool notChangeHeight = false;
    bool isTextOffect = false;
    /// A new text is fitted once it has been parsed, not on the way there.
    bool isSettingText = false;

    std::u16string emojiText;
    std::unordered_map<int, ClickCallback> callBackDir;
    EmojiTextButtonBuilder buttonBuilder;
};

}  // namespace Lightfoot
