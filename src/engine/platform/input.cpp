/*
 * Turns the events that devices report into the state that game code reads during a frame. Update
 * first clears what belonged to the last frame, then queues the newly polled events and applies
 * them in order until one has to wait. That event and those behind it stay queued for the next
 * frame, so order is never broken. The state lives in one file-wide object, which the Apply
 * overloads change and the Input getters read. Mouse and touch are mirrored into each other as
 * events are applied.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <array>
#include <deque>

#include "base/numbers.h"
#include "base/utf.h"
#include "engine/platform/desktop_window.h"
#include "engine/platform/window.h"

namespace Vellum {
namespace {

constexpr int kMouseButtonCount = 3;
// A real finger may carry this id too, so Touch::fromMouse tells the two apart.
constexpr int kMouseFingerId = 0;

/// A key or a button.
struct Switch {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;

    // Flags add up within a frame: down then up leaves held false with wentDown and wentUp both
    // true. A repeated down changes nothing, because the switch is already held.
    void Set(bool down) {
        wentDown = wentDown || (down && !held);
        wentUp = wentUp || (!down && held);
        held = down;
    }
};

/// Switches by code. Scripts may ask for any number, so an unknown code is a switch that is never pressed.
template <class Code, int kCount>
class SwitchBank {
public:
    Switch Get(Code code) const { return IsKnown(code) ? switches[ToUnderlying(code)] : Switch{}; }

    void Set(Code code, bool down) {
        if (IsKnown(code)) {
            switches[ToUnderlying(code)].Set(down);
        }
    }

    void BeginFrame() {
        for (Switch& each : switches) {
            // Keeps only held; the fields that are not named fall back to false.
            each = {.held = each.held};
        }
    }

private:
    bool IsKnown(Code code) const { return IsIndexOf(ToUnderlying(code), switches); }

    std::array<Switch, kCount> switches;
};

struct State {
    std::unique_ptr<InputSource> source;
    // Outlives the frame, unlike keyEvents: it holds events that have been polled but not yet
    // applied.
    std::deque<InputEvent> pending;
    SwitchBank<KeyCode, kKeyCodeLimit> keys;
    SwitchBank<MouseButton, kMouseButtonCount> buttons;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    std::vector<Touch> touches;
    // Empty while no finger drives the mouse, which includes the time when the mouse itself made
    // the touch.
    std::optional<int> fingerActingAsMouse;
    std::deque<KeyEvent> keyEvents;
    std::u16string composition;
    CompositionMode compositionMode = CompositionMode::Auto;
};

State state;

// Reads the keys as they stand at this point of the queue, so each key event carries the modifiers
// that were held when it happened, not those at the end of the frame.
KeyModifiers GetHeldModifiers() {
    KeyModifiers modifiers = KeyModifiers::None;
    const auto note = [&modifiers](KeyModifiers modifier, KeyCode left, KeyCode right) {
        SetFlags(modifiers, modifier, Input::GetKey(left) || Input::GetKey(right));
    };
    note(KeyModifiers::Shift, KeyCode::LeftShift, KeyCode::RightShift);
    note(KeyModifiers::Control, KeyCode::LeftControl, KeyCode::RightControl);
    note(KeyModifiers::Alt, KeyCode::LeftAlt, KeyCode::RightAlt);
    note(KeyModifiers::Command, KeyCode::LeftCommand, KeyCode::RightCommand);
    return modifiers;
}

/// The characters that no text event brings.
char16_t GetControlCharacter(KeyCode key) {
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) {
        return u'\n';
    }
    return key == KeyCode::Tab ? u'\t' : u'\0';
}

// The pointer leads into the vector of touches, so it must not be used after a touch is added or
// erased.
Touch* FindTouch(int fingerId) {
    const auto found = std::ranges::find(state.touches, fingerId, &Touch::fingerId);
    return found == state.touches.end() ? nullptr : &*found;
}

Touch* FindMouseTouch() {
    Touch* touch = FindTouch(kMouseFingerId);
    return touch && touch->fromMouse ? touch : nullptr;
}

/// A finger that began or was lifted in this frame must be seen so, at that place, before it does anything else.
bool HasJustChanged(const Touch* touch) {
    return touch && (touch->phase == TouchPhase::Began || touch->IsLifted());
}

void AdvanceTouch(Touch& touch, TouchPhase phase, Vector2 position) {
    // Must come before the position is overwritten. Movements in one frame add up: from x 10 to 14
    // and then to 15 gives a delta of 4 + 1 = 5.
    touch.deltaPosition = touch.deltaPosition + (position - touch.position);
    touch.position = position;
    touch.phase = phase;
}

// Each Apply returns false when its event has to wait for the next frame.

bool Apply(const KeyInput& input) {
    // The switch is set before the modifiers are read, so pressing Shift gives an event that
    // already carries Shift. A repeat, which is another down, adds a key event without setting
    // wentDown again.
    state.keys.Set(input.key, input.down);
    if (input.down) {
        state.keyEvents.push_back({input.key, GetControlCharacter(input.key), GetHeldModifiers()});
    }
    return true;
}

bool Apply(const TextInput& input) {
    // Finished text replaces whatever was still being composed.
    state.composition.clear();
    // A character outside the basic plane becomes two events, one for each surrogate.
    for (const char16_t unit : ToUtf16(input.text)) {
        state.keyEvents.push_back({KeyCode::None, unit, GetHeldModifiers()});
    }
    return true;
}

bool Apply(const CompositionInput& input) {
    state.composition = ToUtf16(input.text);
    // An empty event tells the focused field to show the new composition.
    state.keyEvents.emplace_back();
    return true;
}

bool Apply(const MouseMoveInput& input) {
    Touch* touch = FindMouseTouch();
    // Checked before anything changes, because an event that waits is applied again from the start
    // in the next frame.
    if (HasJustChanged(touch)) {
        return false;
    }
    if (touch) {
        AdvanceTouch(*touch, TouchPhase::Moved, input.position);
    }
    state.mousePosition = input.position;
    return true;
}

bool Apply(const MouseButtonInput& input) {
    const Switch button = state.buttons.Get(input.button);
    // A button changes at most once a frame. For down and up in one poll, the down is applied now
    // and the up waits until BeginFrame has cleared wentDown, so the press is seen as held for a
    // frame.
    if (button.wentDown || button.wentUp) {
        return false;
    }
    state.buttons.Set(input.button, input.down);
    if (input.button != MouseButton::Left) {
        return true;
    }
    // If a real finger already has id 0, the button adds no touch, which keeps finger ids unique.
    // The touch starts at the last known mouse position, so a move has to come before the press.
    if (input.down && !FindTouch(kMouseFingerId)) {
        state.touches.push_back({.fingerId = kMouseFingerId, .position = state.mousePosition, .fromMouse = true});
    } else if (Touch* touch = FindMouseTouch(); touch && !input.down) {
        touch->phase = TouchPhase::Ended;
    }
    return true;
}

bool Apply(const MouseWheelInput& input) {
    // Several wheel events in one frame add up.
    state.scrollDelta = state.scrollDelta + input.delta;
    return true;
}

// Does nothing for a finger that is not acting as the mouse. Once the acting finger lifts, the
// role ends, and other fingers that are still down do not take it over.
void MirrorToMouse(const Touch& touch) {
    if (state.fingerActingAsMouse != touch.fingerId) {
        return;
    }
    state.mousePosition = touch.position;
    state.buttons.Set(MouseButton::Left, !touch.IsLifted());
    if (touch.IsLifted()) {
        state.fingerActingAsMouse.reset();
    }
}

bool Apply(const TouchInput& input) {
    Touch* touch = FindTouch(input.fingerId);
    if (HasJustChanged(touch)) {
        return false;
    }
    const bool begins = input.phase == TouchPhase::Began;
    if (!touch && begins) {
        // Only a finger that begins while there are no touches becomes the mouse. A touch lifted
        // in this frame still counts, as does one made by the mouse button.
        if (state.touches.empty()) {
            state.fingerActingAsMouse = input.fingerId;
        }
        state.touches.push_back({.fingerId = input.fingerId, .position = input.position});
        MirrorToMouse(state.touches.back());
    } else if (touch && !begins) {
        AdvanceTouch(*touch, input.phase, input.position);
        MirrorToMouse(*touch);
    }
    return true;
}

void ForgetLastFrame() {
    state.keys.BeginFrame();
    state.buttons.BeginFrame();
    state.scrollDelta = {};
    state.keyEvents.clear();
    // Lifted touches go before the loop below, which would otherwise make them stationary and keep
    // them forever.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsLifted(); });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

std::vector<InputEvent> PollSource() {
    // The window is polled even when it is not the source, because it also reports focus and closing.
    DesktopWindow* desktop = Window::GetDesktop();
    std::vector<InputEvent> fromWindow = desktop ? desktop->Poll() : std::vector<InputEvent>{};
    // With a source installed, the events from the window are dropped.
    return state.source ? state.source->Poll() : fromWindow;
}

}  // namespace

// Destroys the previous source. Events it had already delivered stay queued and are applied ahead
// of those from the new one.
void Input::SetSource(std::unique_ptr<InputSource> source) {
    state.source = std::move(source);
}

void Input::Update() {
    ForgetLastFrame();
    std::ranges::move(PollSource(), std::back_inserter(state.pending));
    // An event is removed only once it has been applied. For a finger's Began, Moved and Ended in
    // one poll, the first frame shows Began, and the second takes both others and shows Ended with
    // the movement in its delta.
    while (!state.pending.empty() && std::visit([](const auto& input) { return Apply(input); }, state.pending[0])) {
        state.pending.pop_front();
    }
}

void Input::Stop() {
    // Has to come before the reset, which clears the state here but would not tell the window to
    // stop accepting text. It needs the window to be still open.
    SetCompositionMode(CompositionMode::Auto);
    state = {};
}

bool Input::GetKey(KeyCode key) {
    return state.keys.Get(key).held;
}

bool Input::GetKeyDown(KeyCode key) {
    return state.keys.Get(key).wentDown;
}

bool Input::GetKeyUp(KeyCode key) {
    return state.keys.Get(key).wentUp;
}

bool Input::GetMouseButton(MouseButton button) {
    return state.buttons.Get(button).held;
}

bool Input::GetMouseButtonDown(MouseButton button) {
    return state.buttons.Get(button).wentDown;
}

bool Input::GetMouseButtonUp(MouseButton button) {
    return state.buttons.Get(button).wentUp;
}

Vector2 Input::GetMousePosition() {
    return state.mousePosition;
}

Vector2 Input::GetMouseScrollDelta() {
    return state.scrollDelta;
}

std::span<const Touch> Input::GetTouches() {
    // A view of the live touches, so it should not be kept past the next Update.
    return state.touches;
}

int Input::GetTouchCount() {
    return CountOf(state.touches);
}

Touch Input::GetTouch(int index) {
    Require(IsIndexOf(index, state.touches), "there is no touch with this index");
    return state.touches[index];
}

std::optional<KeyEvent> Input::PopKeyEvent() {
    if (state.keyEvents.empty()) {
        return std::nullopt;
    }
    const KeyEvent event = state.keyEvents.front();
    state.keyEvents.pop_front();
    return event;
}

const std::u16string& Input::GetCompositionString() {
    return state.composition;
}

CompositionMode Input::GetCompositionMode() {
    return state.compositionMode;
}

void Input::SetCompositionMode(CompositionMode mode) {
    state.compositionMode = mode;
    // Leaving On throws away a composition that was not finished.
    if (mode != CompositionMode::On) {
        state.composition.clear();
    }
    if (DesktopWindow* desktop = Window::GetDesktop()) {
        desktop->AcceptText(mode == CompositionMode::On);
    }
}

void Input::SetCompositionCursorPosition(Vector2 position) {
    if (DesktopWindow* desktop = Window::GetDesktop()) {
        desktop->PlaceCandidates(position);
    }
}

}  // namespace Vellum
