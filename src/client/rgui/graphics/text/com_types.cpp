/*
 * Fills the component table for texts and their modifiers, tying each ComType to a component class
 * and to the item type that holds its stored settings. Some entries also carry the names of their
 * data.
 */
#include "client/rgui/graphics/text/com_types.h"

#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_text.h"
#include "client/rgui/graphics/text/modifiers/rgui_gradient.h"
#include "client/rgui/graphics/text/modifiers/rgui_shadow.h"
#include "client/rgui/graphics/text/modifiers/rgui_text_placement.h"
#include "client/rgui/graphics/text/rgui_fonts.h"

namespace Lightfoot {

void RegisterRGUITextComs() {
    RGUIComTable::Add<RGUIText, TextItem>(ComType::Text).Key("Vellum.Text");
    // The item type has to be the one that RGUIEmojiText::ReadInPool asks GetItem for. The
    // fallback is the key of the plain text above.
    RGUIComTable::Add<RGUIEmojiText, RGUIEmojiTextItem>(ComType::EmojiText).Key("EmojiText").FallbackKey("Vellum.Text");
    RGUIComTable::Add<RGUIFontAttach, FontAttachItem>(ComType::FontAttach);

    RGUIComTable::Add<RGUIShadow, ShadowItem>(ComType::Shadow).Key("Vellum.Shadow");
    // An outline is stored with the same fields as a shadow, so both use ShadowItem; the ComType
    // and the key tell them apart.
    RGUIComTable::Add<RGUIOutline, ShadowItem>(ComType::Outline).Key("Vellum.Outline");
    RGUIComTable::Add<RGUILetterSpacing, LetterSpacingItem>(ComType::LetterSpacing).Tag("RGUILetterSpacingDatas");
    RGUIComTable::Add<RGUITextSpacing, TextSpacingItem>(ComType::UITextSpacing).Tag("RGUITextSpacingComDataPool");
    RGUIComTable::Add<RGUITextExpand, TextExpandItem>(ComType::UITextExpand).Tag("RGUITextExpandComDataPool");
    RGUIComTable::Add<RGUIVerticalText, VerticalTextItem>(ComType::VerticalText);
    RGUIComTable::Add<RGUIUIFlippable, UIFlippableItem>(ComType::UIFlippable);
    RGUIComTable::Add<RGUIUIGradient, UIGradientItem>(ComType::UIGradient)
        .Tag("RGUIUIGradientDatas")
        .Key("Korbelt.UIGradient");
}

}  // namespace Lightfoot
