// InputFieldLogic: key commands and editing.

#include "base/utf.h"
#include "engine/platform/application.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/input.h"
#include "engine/text/font.h"
#include "engine/ui/fields/field_geometry.h"
#include "engine/ui/fields/input_field_logic.h"

namespace Vellum {
namespace {

/// With four vertices to a character, a longer text would outgrow a mesh's 16-bit indices.
constexpr int kMaxTypedLength = 16382;
constexpr char16_t kDeleteCharacter = 127;

// These need no glyph, so IsValidChar accepts them without asking the font. A single-line field
// refuses them when typed.
bool IsLineControl(char16_t character) {
    return character == u'\t' || character == u'\n' || character == u'\r';
}

KeyModifiers GetCommandModifier() {
    return Application::GetPlatform() == RuntimePlatform::OSXPlayer ? KeyModifiers::Command : KeyModifiers::Control;
}

/// Whether, of the modifiers that commands tell apart, exactly this one is held.
bool HoldsOnly(const KeyEvent& event, KeyModifiers modifier) {
    // Other modifiers are masked out first. Control+A passes for Control, but Control+Shift+A does
    // not, since Shift remains in the masked value.
    return (event.modifiers & (GetCommandModifier() | KeyModifiers::Shift | KeyModifiers::Alt)) == modifier;
}

}  // namespace

void InputFieldLogic::ProcessKeyEvents(BaseEventData& data) {
    if (!allowInput) {
        return;
    }
    // The event counts as used while the field has focus, even if no key is waiting.
    data.Use();
    bool hasHandledKey = false;
    // Input is checked before a key is popped, so keys behind the one that ended the edit stay in
    // the queue.
    while (const std::optional<KeyEvent> event = allowInput ? Input::PopKeyEvent() : std::nullopt) {
        hasHandledKey = true;
        if (KeyPressed(*event) == EditState::Finish) {
            DeactivateInputField();
        }
    }
    // One refresh serves all keys of the frame. Only vertical moves need the layout sooner, and
    // they refresh it themselves.
    if (hasHandledKey) {
        UpdateLabel();
    }
}

// Finish makes the caller end the edit. Escape first marks it as cancelled, so the original text
// returns. Return finishes too, except in a MultiLineNewline field, where it goes on to
// TypeCharacter. A key that is neither a move nor an edit command is typed.
InputFieldLogic::EditState InputFieldLogic::KeyPressed(const KeyEvent& event) {
    if (event.key == KeyCode::Escape) {
        wasCanceled = true;
        return EditState::Finish;
    }
    if ((event.key == KeyCode::Return || event.key == KeyCode::KeypadEnter) && lineType != LineType::MultiLineNewline) {
        return EditState::Finish;
    }
    if (!TryMove(event) && !TryEdit(event)) {
        TypeCharacter(event.character);
    }
    return EditState::Continue;
}

bool InputFieldLogic::TryMove(const KeyEvent& event) {
    const bool shift = HasAny(event.modifiers, KeyModifiers::Shift);
    const bool byWord = HasAny(event.modifiers, GetCommandModifier());
    switch (event.key) {
        // Home and End go to the ends of the whole text, not of the current line.
        case KeyCode::Home:
            buffer.MoveTo(0, shift);
            return true;
        case KeyCode::End:
            buffer.MoveTo(buffer.GetLength(), shift);
            return true;
        case KeyCode::LeftArrow:
            MoveLeft({.shift = shift, .byWord = byWord});
            return true;
        case KeyCode::RightArrow:
            MoveRight({.shift = shift, .byWord = byWord});
            return true;
        case KeyCode::UpArrow:
            MoveUp(shift);
            return true;
        case KeyCode::DownArrow:
            MoveDown(shift);
            return true;
        default:
            return false;
    }
}

bool InputFieldLogic::TryEdit(const KeyEvent& event) {
    // Becomes None if Shift or Alt is held as well, so such combinations match none of the plain
    // commands below.
    const KeyCode command = HoldsOnly(event, GetCommandModifier()) ? event.key : KeyCode::None;
    const int caret = buffer.ClampPos(GetSelectionAnchorPosition());
    if (event.key == KeyCode::Backspace) {
        DeleteSelectionOr({buffer.FindPrevCharacter(caret), caret});
    } else if (event.key == KeyCode::Delete) {
        // At the end of the text clamping makes this range empty, and DeleteSelectionOr then
        // neither erases nor announces anything.
        DeleteSelectionOr({caret, buffer.ClampPos(caret + 1)});
    } else if (command == KeyCode::A) {
        buffer.SelectAll();
    } else if (command == KeyCode::C || command == KeyCode::Insert) {
        Copy();
    } else if (command == KeyCode::X) {
        Cut();
    } else if (command == KeyCode::V || (event.key == KeyCode::Insert && HoldsOnly(event, KeyModifiers::Shift))) {
        Paste();
    } else {
        return false;
    }
    return true;
}

void InputFieldLogic::TypeCharacter(char16_t character) {
    if (!IsMultiLine() && IsLineControl(character)) {
        return;
    }
    // Both are stored as a plain newline, so the buffer holds one kind of line break from typing.
    if (character == u'\r' || character == kEndOfText) {
        character = u'\n';
    }
    if (IsValidChar(character)) {
        Append(character);
    }
}

bool InputFieldLogic::IsValidChar(char16_t character) const {
    if (character == u'\0' || character == kDeleteCharacter) {
        return false;
    }
    // Without a label or font no glyph can be confirmed, and only line controls are accepted.
    const std::optional<Label> label = FindLabel();
    return IsLineControl(character) || (label && label->settings.font && label->settings.font->HasCharacter(character));
}

void InputFieldLogic::Append(char16_t character) {
    // These refusals come before Delete, so a refused character leaves the selection as it was.
    // Halves of surrogate pairs are refused, which keeps out characters that need two units, typed
    // or pasted.
    if (IsHighSurrogate(character) || IsLowSurrogate(character) || buffer.GetLength() >= kMaxTypedLength ||
        !InPlaceEditing()) {
        return;
    }
    // The selection goes before the limit is checked, because it makes room. With a limit of 5 and
    // 2 of 5 characters selected, 3 remain and the new one fits.
    Delete();
    if (characterLimit <= 0 || buffer.GetLength() < characterLimit) {
        buffer.Insert(character);
        AnnounceEdit();
    }
}

// Raises no event, which is left to the caller, so that replacing a selection by typing is
// announced once.
void InputFieldLogic::Delete() {
    if (buffer.HasSelection()) {
        buffer.Erase(GetSelection());
    }
}

void InputFieldLogic::DeleteSelectionOr(TextRange range) {
    const TextRange doomed = buffer.HasSelection() ? GetSelection() : range;
    if (doomed.GetLength() > 0) {
        buffer.Erase(doomed);
        AnnounceEdit();
    }
}

void InputFieldLogic::Copy() const {
    // The contents of a secret field never reach the clipboard. Cut has the same check, or it
    // would remove text without having copied it.
    if (!IsSecret()) {
        Clipboard::SetText(ToUtf8(buffer.Copy(GetSelection())));
    }
}

void InputFieldLogic::Cut() {
    if (!IsSecret()) {
        Copy();
        Delete();
        AnnounceEdit();
    }
}

void InputFieldLogic::Paste() {
    // Goes through Append one character at a time, so the limits hold and the first accepted
    // character replaces the selection. Listeners hear of each one: pasting "abc" into an empty
    // field without a limit announces three edits.
    for (const char16_t character : ToUtf16(Clipboard::GetText())) {
        if (character >= u' ' || IsLineControl(character)) {
            Append(character);
        }
    }
}

void InputFieldLogic::AnnounceEdit() {
    // The keyboard is given the new text before listeners run, as they may end the edit and with
    // it the keyboard.
    if (keyboard && InPlaceEditing()) {
        keyboard->SetText(buffer.GetText());
    }
    SendOnValueChanged();
}

void InputFieldLogic::MoveLeft(CaretMove move) {
    // An unshifted move only collapses the selection, also when moving by word. With {2, 6}
    // selected, left goes to 2, and right, in MoveRight, to 6.
    if (buffer.HasSelection() && !move.shift) {
        buffer.MoveTo(GetSelection().start);
        return;
    }
    const int from = GetSelectionFocusPosition();
    buffer.MoveTo(move.byWord ? buffer.FindtPrevWordBegin(from) : buffer.FindPrevCharacter(from), move.shift);
}

void InputFieldLogic::MoveRight(CaretMove move) {
    if (buffer.HasSelection() && !move.shift) {
        buffer.MoveTo(GetSelection().end);
        return;
    }
    const int from = GetSelectionFocusPosition();
    buffer.MoveTo(move.byWord ? buffer.FindtNextWordBegin(from) : from + 1, move.shift);
}

void InputFieldLogic::MoveUp(bool shift) {
    // Earlier keys of this frame may have changed the lines.
    UpdateLabel();
    // Without Shift, up starts from the selection's beginning, and down from its end. With Shift
    // the focus moves instead. A single-line field has no line above, so the caret goes to the
    // start of the text.
    const int from = shift ? GetSelectionFocusPosition() : GetSelection().start;
    buffer.MoveTo(IsMultiLine() ? LineUpCharacterPosition(inputGenerator, from) : 0, shift);
}

void InputFieldLogic::MoveDown(bool shift) {
    // The generator must match the buffer before its lines are read, as in MoveUp.
    UpdateLabel();
    const int from = shift ? GetSelectionFocusPosition() : GetSelection().end;
    buffer.MoveTo(IsMultiLine() ? LineDownCharacterPosition(inputGenerator, from) : buffer.GetLength(), shift);
}

}  // namespace Vellum
