/*
 * Lets an input field take more units than its weight allows while typing, then cuts the text when
 * editing ends.
 */
#include "client/widgets/text/text_input_limit_char.h"

#include "base/utf.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/controls/character_limit.h"
#include "engine/ui/fields/input_field.h"

namespace Lightfoot {
namespace {

/// The field counts units, and the lightest of them weighs more than half of one.
constexpr int kUnitsPerCharacter = 2;

}  // namespace

void TextInputLimitChar::Awake() {
    textInput = GetGameObject()->GetComponent<InputField>();
    if (!textInput) {
        return;
    }
    // With the default of 6 the field takes 12 units. Nine ASCII characters weigh 5.85 and fit, so
    // a limit of 6 units would cut typing short.
    textInput->characterLimit = maxCharacters * kUnitsPerCharacter;
    textInput->onEndEdit.Add(this, &TextInputLimitChar::OnEditEnd);
}

void TextInputLimitChar::TrimContent() {
    if (!textInput) {
        return;
    }
    const std::u16string text = ToUtf16(textInput->GetText());
    const std::u16string_view kept = TrimToWeight(text, maxCharacters);
    // The kept part is a prefix, so equal sizes mean nothing was cut and the field is left
    // unwritten.
    if (kept.size() != text.size()) {
        textInput->SetText(ToUtf8(kept));
    }
}

void TextInputLimitChar::Fields(FieldArchive& archive) {
    Behaviour::Fields(archive);
    archive.Value("maxCharacters", maxCharacters);
}

}  // namespace Lightfoot
