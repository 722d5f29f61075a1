#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/math/vector.h"
#include "engine/platform/key_code.h"

// What devices report, before it becomes the state of a frame. Positions are screen pixels from the bottom left.

namespace Vellum {

LIGHTFOOT_ENUM(TouchPhase, int, Began, Moved, Stationary, Ended, Canceled);
LIGHTFOOT_ENUM(MouseButton, int, Left, Right, Middle);

/// A held key repeats by going down again.
struct KeyInput {
    KeyCode key = KeyCode::None;
    bool down = false;
};

/// Finished text, typed or composed.
struct TextInput {
    std::string text;
};

/// The text that an input method is still composing.
struct CompositionInput {
    std::string text;
};

struct MouseMoveInput {
    Vector2 position;
};

struct MouseButtonInput {
    MouseButton button = MouseButton::Left;
    bool down = false;
};

struct MouseWheelInput {
    Vector2 delta;
};

struct TouchInput {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

using InputEvent =
    std::variant<KeyInput, TextInput, CompositionInput, MouseMoveInput, MouseButtonInput, MouseWheelInput, TouchInput>;

/// Where input comes from: the window, a script, a host.
class InputSource {
public:
    virtual ~InputSource() = default;

    /// What has happened since the last call, oldest first. Called once a frame.
    virtual std::vector<InputEvent> Poll() = 0;
};

}  // namespace Vellum
