#include "client/rgui/graphics/text/bindings.h"

#include "client/rgui/graphics/text/emoji/rgui_emoji_text.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_texts.h"
#include "client/rgui/graphics/text/modifiers/rgui_gradient.h"
#include "client/rgui/graphics/text/modifiers/rgui_shadow.h"
#include "engine/text/font.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindText(ScriptRegistry& registry) {
    registry.Class<RGUIText, RGUIGraphic>("RGUIText")
        .Property("text", &RGUIText::GetText, &RGUIText::SetText)
        .Property("alignment", &RGUIText::GetAlignment, &RGUIText::SetAlignment)
        .Property("fontSize", &RGUIText::GetFontSize, &RGUIText::SetFontSize)
        .Property("lineSpacing", &RGUIText::GetLineSpacing, &RGUIText::SetLineSpacing)
        .Property(
            "font", [](RGUIText&) { return Handle<Font>(); }, &RGUIText::SetFont)
        .Property("preferredHeight", [](RGUIText& text) { return text.GetLayoutElementSize(1).preferredSize; });
}

void GetLayoutElementSize(RGUIEmojiText& text, int axis, float& min, float& preferred, float& flexible) {
    const LayoutElementSize size = text.GetLayoutElementSize(axis);
    min = size.minSize;
    preferred = size.preferredSize;
    flexible = size.flexibleSize;
}

void BindEmojiText(ScriptRegistry& registry) {
    registry.Class<EmojiInfo>("EmojiInfo")
        .Constructor<>()
        .Field("x", &EmojiInfo::x)
        .Field("y", &EmojiInfo::y)
        .Field("size_x", &EmojiInfo::size_x)
        .Field("size_y", &EmojiInfo::size_y)
        .Field("emojiCount", &EmojiInfo::emojiCount)
        .Field("advanced", &EmojiInfo::advanced)
        .Field("key", &EmojiInfo::key);

    using Self = RGUIEmojiText;
    registry.Class<RGUIEmojiText, RGUIText>("RGUIEmojiText")
        .Method("SetText", [](Self& text, std::optional<std::string> value) { text.SetText(value.value_or("")); })
        .Method("Clear", &Self::Clear)
        .Method("AddClickListener", &Self::AddClickListener)
        .Method("GetEmojiIndex", &Self::GetEmojiIndex)
        .Method("ForceSetAllDirty", &Self::ForceSetAllDirty)
        .Method("HasEmoji", &Self::HasEmoji)
        .Method("GetLayoutElementSize", GetLayoutElementSize)
        // The component still belongs to its node, so a script can only have it let go of what it shows and holds.
        .Method("Release", &Self::Clear)
        .Static("BuildEmojiLookUp", [](const std::vector<EmojiInfo>& rows) { RGUIEmojiTexts::BuildEmojiLookUp(rows); })
        .Property(
            "IconScale", [](Self& text) { return text.GetOptions().iconScale; }, &Self::SetIconScale)
        .Property(
            "Padding", [](Self& text) { return text.GetOptions().padding; }, &Self::SetPadding)
        .Property(
            "EmojiPaddingY", [](Self& text) { return text.GetOptions().style.emojiPaddingY; }, &Self::SetEmojiPaddingY)
        .Property(
            "BigEmojiPaddingY", [](Self& text) { return text.GetOptions().bigEmojiPaddingY; },
            &Self::SetBigEmojiPaddingY)
        .Property(
            "workingRowWidth", [](Self& text) { return text.GetOptions().workingRowWidth; }, &Self::SetWorkingRowWidth);
}

void BindModifiers(ScriptRegistry& registry) {
    registry.Class<RGUIShadow, RGUICom>("RGUIShadow")
        .Property("effectColor", &RGUIShadow::GetEffectColor, &RGUIShadow::SetEffectColor)
        .Property("effectDistance", &RGUIShadow::GetEffectDistance, &RGUIShadow::SetEffectDistance);
    registry.Class<RGUIOutline, RGUIShadow>("RGUIOutline");

    registry.Class<RGUIUIGradient, RGUICom>("RGUIUIGradient")
        .Property(
            "Color1", [](RGUIUIGradient& gradient) { return gradient.GetEffect().vertex1; }, &RGUIUIGradient::SetColor1)
        .Property(
            "Color2", [](RGUIUIGradient& gradient) { return gradient.GetEffect().vertex2; },
            &RGUIUIGradient::SetColor2);
}

}  // namespace

void BindRGUIText(ScriptRegistry& registry) {
    BindText(registry);
    BindEmojiText(registry);
    BindModifiers(registry);
}

}  // namespace Lightfoot
