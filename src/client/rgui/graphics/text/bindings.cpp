/*
 * Registers the label, emoji text and modifier classes with the script registry, together with the
 * descriptions that scripts see. A class is registered after the base it names: RGUIText comes
 * before RGUIEmojiText and RGUIShadow before RGUIOutline. Members whose C++ form does not suit a
 * script go through small lambdas or a free function. Each Describe belongs to the class or member
 * just before it, so a new member has to be inserted together with its own description.
 */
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
    // The text property calls the virtual SetText, so assigning it on an emoji text reaches the
    // override and parses the markup. Reading font gives an empty handle whatever font is in use.
    // preferredHeight has no setter and is asked of the layout anew at each read, along axis 1.
    registry.Class<RGUIText, RGUIGraphic>("RGUIText")
        .Describe(
            "A label, with one quad for each UTF-16 unit; equal labels in the default font share a generator and a "
            "mesh.")
        .Property("text", &RGUIText::GetText, &RGUIText::SetText)
        .Describe("the text shown.")
        .Property("alignment", &RGUIText::GetAlignment, &RGUIText::SetAlignment)
        .Describe("where the text lies in its rectangle.")
        .Property("fontSize", &RGUIText::GetFontSize, &RGUIText::SetFontSize)
        .Describe("the size in canvas pixels.")
        .Property("lineSpacing", &RGUIText::GetLineSpacing, &RGUIText::SetLineSpacing)
        .Describe("a factor on the height of a line, 1 by default.")
        .Property(
            "font", [](RGUIText&) { return Handle<Font>(); }, &RGUIText::SetFont)
        .Describe("always nil when read; setting a font uses it, and nil is ignored.")
        .Property("preferredHeight", [](RGUIText& text) { return text.GetLayoutElementSize(1).preferredSize; })
        .Describe("the height that the text asks of layout, in canvas units.");
}

// Spreads the size over three floats, since LayoutElementSize is not registered here. The call
// reaches the emoji text's override, which adds padding and a slack of 1 to the preferred size
// alone: with a padding of 6 across, the preferred width is 7 above the plain label's, while the
// minimum and flexible sizes stay as they are.
void GetLayoutElementSize(RGUIEmojiText& text, int axis, float& min, float& preferred, float& flexible) {
    const LayoutElementSize size = text.GetLayoutElementSize(axis);
    min = size.minSize;
    preferred = size.preferredSize;
    flexible = size.flexibleSize;
}

void BindEmojiText(ScriptRegistry& registry) {
    // A plain value that scripts can construct, fill field by field and pass in a list to
    // BuildEmojiLookUp. The values of advanced are bits and add up: 12 is a long emoji that is not
    // scaled.
    registry.Class<EmojiInfo>("EmojiInfo")
        .Describe("One emoji: where its cells lie in the emoji texture, and how it is laid out.")
        .Constructor<>()
        .Describe("a new emoji with every value 0 and an empty key.")
        .Field("x", &EmojiInfo::x)
        .Describe("the left edge of its first cell in the emoji texture, in texture coordinates.")
        .Field("y", &EmojiInfo::y)
        .Describe("the lower edge of its first cell in the emoji texture, in texture coordinates.")
        .Field("size_x", &EmojiInfo::size_x)
        .Describe("the width of a cell, in texture coordinates.")
        .Field("size_y", &EmojiInfo::size_y)
        .Describe("the height of a cell, in texture coordinates.")
        .Field("emojiCount", &EmojiInfo::emojiCount)
        .Describe("the number of cells; a long emoji takes as many placeholder characters.")
        .Field("advanced", &EmojiInfo::advanced)
        .Describe("flags of its layout: 1 normal, 2 big, 4 long, 8 not scaled.")
        .Field("key", &EmojiInfo::key)
        .Describe("what stands between the brackets in the markup.");

    using Self = RGUIEmojiText;
    // SetText takes an optional string so that nil becomes an empty text. It leaves the listeners
    // alone: one added for button 2 answers for button 2 of the next text too, until Clear or
    // Release drops it. AddClickListener takes the callback first and the button number second, as
    // the C++ method does. The options are read through GetOptions, but each has its own setter
    // because the follow-up work differs: Padding fits the rectangle at once, while
    // workingRowWidth is only stored and shows after the next fit, which ForceSetAllDirty brings
    // about.
    registry.Class<RGUIEmojiText, RGUIText>("RGUIEmojiText")
        .Describe(
            "A text in emoji markup; it fits its rectangle to what it shows, and lets pointers through everywhere but "
            "on its buttons.")
        .Method("SetText", [](Self& text, std::optional<std::string> value) { text.SetText(value.value_or("")); })
        .Describe("shows a text in emoji markup; nil shows nothing.")
        .Method("Clear", &Self::Clear)
        .Describe("forgets the text, its buttons and their listeners.")
        .Method("AddClickListener", &Self::AddClickListener)
        .Describe("replaces the listener of a button number; it gets the position where the press began.")
        .Method("GetEmojiIndex", &Self::GetEmojiIndex)
        .Describe("the indices of the glyphs that stand for emoji.")
        .Method("ForceSetAllDirty", &Self::ForceSetAllDirty)
        .Describe("has the text and its layout built again before the next frame.")
        .Method("HasEmoji", &Self::HasEmoji)
        .Describe("whether the text shows any emoji.")
        .Method("GetLayoutElementSize", GetLayoutElementSize)
        .Describe(
            "the minimum, preferred and flexible size that the text asks of layout along an axis, 0 across and 1 up.")
        // The component still belongs to its node, so a script can only have it let go of what it shows and holds.
        .Method("Release", &Self::Clear)
        .Describe("lets go of what the text shows and holds, as Clear does; the component stays with its node.")
        .Static("BuildEmojiLookUp", [](const std::vector<EmojiInfo>& rows) { RGUIEmojiTexts::BuildEmojiLookUp(rows); })
        .Describe("replaces the table of emoji from its rows, which a restart keeps; a duplicate key raises an error.")
        .Property(
            "IconScale", [](Self& text) { return text.GetOptions().iconScale; }, &Self::SetIconScale)
        .Describe("the scale of emoji against the font size.")
        .Property(
            "Padding", [](Self& text) { return text.GetOptions().padding; }, &Self::SetPadding)
        .Describe("what the rectangle adds to the text's size, in canvas units: x to the width, y to the height.")
        .Property(
            "EmojiPaddingY", [](Self& text) { return text.GetOptions().style.emojiPaddingY; }, &Self::SetEmojiPaddingY)
        .Describe("how far emoji are moved up or down within their line, in canvas units.")
        .Property(
            "BigEmojiPaddingY", [](Self& text) { return text.GetOptions().bigEmojiPaddingY; },
            &Self::SetBigEmojiPaddingY)
        .Describe("how far long emoji drop within their strip, in canvas units.")
        .Property(
            "workingRowWidth", [](Self& text) { return text.GetOptions().workingRowWidth; }, &Self::SetWorkingRowWidth)
        .Describe("the width at which long emoji are kept from wrapping, in canvas units.");
}

void BindModifiers(ScriptRegistry& registry) {
    // Must come before RGUIOutline, which names this class as its base.
    registry.Class<RGUIShadow, RGUICom>("RGUIShadow")
        .Describe("A drop shadow under a text.")
        .Property("effectColor", &RGUIShadow::GetEffectColor, &RGUIShadow::SetEffectColor)
        .Describe("the colour of the shadow.")
        .Property("effectDistance", &RGUIShadow::GetEffectDistance, &RGUIShadow::SetEffectDistance)
        .Describe("how far the shadow lies from the text, in canvas pixels.");
    // Has no members of its own here; its colour and distance are the properties registered for
    // RGUIShadow.
    registry.Class<RGUIOutline, RGUIShadow>("RGUIOutline").Describe("A shadow to all four sides of a text.");

    // The getters pick the two colours out of the effect structure, which itself is not registered
    // here.
    registry.Class<RGUIUIGradient, RGUICom>("RGUIUIGradient")
        .Describe("Colours a text with a gradient.")
        .Property(
            "Color1", [](RGUIUIGradient& gradient) { return gradient.GetEffect().vertex1; }, &RGUIUIGradient::SetColor1)
        .Describe("the first colour of the gradient; a change shows at the text's next rebuild.")
        .Property(
            "Color2", [](RGUIUIGradient& gradient) { return gradient.GetEffect().vertex2; }, &RGUIUIGradient::SetColor2)
        .Describe("the second colour of the gradient; a change shows at the text's next rebuild.");
}

}  // namespace

void BindRGUIText(ScriptRegistry& registry) {
    // Has to run first, because BindEmojiText names RGUIText as a base class.
    BindText(registry);
    BindEmojiText(registry);
    BindModifiers(registry);
}

}  // namespace Lightfoot
