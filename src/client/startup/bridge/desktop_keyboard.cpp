/*
 * Edits one field at a time from the engine's key events. Show stores the field and the current
 * selection and registers TakeKeys as a frame listener; TakeKeys then drains the key queue into
 * the field's text. The edit and the listener end together, in StopListening.
 */
#include "client/startup/bridge/desktop_keyboard.h"

#include <optional>

#include "base/state_text.h"
#include "base/utf.h"
#include "client/rgui/controls/fields/rgui_input_field.h"
#include "client/shell/timing/srp_scheduler.h"
#include "engine/platform/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/events/event_system.h"

namespace Lightfoot {
namespace {

constexpr char16_t kFirstPrintable = u' ';
// Lies above kFirstPrintable, so the range test alone would let it into the text.
constexpr char16_t kDeleteCharacter = 127;

struct State {
    Ref<RGUIInputField> field;
    std::optional<ListenerId> listener;
    /// What the event system had selected when the edit began: once the player selects something else, such as a
    /// field of the game, the keys are that one's.
    Handle<GameObject> selectedAtStart;

    bool operator==(const State&) const = default;
};

Handle<GameObject> GetSelected() {
    const Handle<EventSystem> system = EventSystem::GetCurrent();
    return system ? system->GetCurrentSelectedGameObject() : Handle<GameObject>();
}

State state;
const ServiceStates::Entry stateEntry("DesktopKeyboard", state);

bool EndsEdit(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::Escape;
}

void StopListening() {
    if (state.listener) {
        SRPScheduler::RemoveFrameListener(*state.listener);
    }
    state = {};
}

/// Takes the frame's keys into the field: characters are appended, Backspace takes the last one away.
void TakeKeys() {
    // Checked before any event is popped, so keys meant for a newly selected object stay in the
    // queue.
    if (!state.field || GetSelected() != state.selectedAtStart) {
        StopListening();
        return;
    }
    std::u16string text = ToUtf16(state.field->GetText());
    const std::u16string before = text;
    bool isEnded = false;
    // Stops at the ending key and leaves later events of the frame queued: for "a", Return, "b",
    // the field gets "a" and "b" is not taken.
    while (!isEnded) {
        const std::optional<KeyEvent> event = Input::PopKeyEvent();
        if (!event) {
            break;
        }
        if (EndsEdit(event->key)) {
            isEnded = true;
        } else if (event->key == KeyCode::Backspace) {
            if (!text.empty()) {
                text.pop_back();
            }
        } else if (event->character >= kFirstPrintable && event->character != kDeleteCharacter) {
            text.push_back(event->character);
        }
    }
    // The text is written once per frame and only if it changed, so "a" followed by Backspace sets
    // nothing. This has to precede StopListening, which empties state.field.
    if (text != before) {
        state.field->SetText(ToUtf8(text));
    }
    if (isEnded) {
        StopListening();
    }
}

}  // namespace

void DesktopKeyboard::Show(RGUIInputField& field) {
    state.field = Ref<RGUIInputField>(&field);
    state.selectedAtStart = GetSelected();
    // A second field takes over the existing listener; adding another would lose the first one's
    // id and run TakeKeys twice a frame.
    if (!state.listener) {
        state.listener = SRPScheduler::AddFrameListener(TakeKeys);
    }
}

void DesktopKeyboard::OnGameStop() {
    StopListening();
}

}  // namespace Lightfoot
