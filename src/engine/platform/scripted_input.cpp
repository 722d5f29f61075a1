/*
 * Records input events in frames and plays them back one frame per Poll. Add collects events in
 * the frame being built, NextFrame closes it, and the gestures are made of these two.
 */
#include "engine/platform/scripted_input.h"

#include "engine/platform/input.h"

namespace Vellum {

// Input owns the script, so the returned reference dangles once the source is replaced or Input
// stops.
ScriptedInput& ScriptedInput::Install() {
    auto source = std::make_unique<ScriptedInput>();
    ScriptedInput& script = *source;
    Input::SetSource(std::move(source));
    return script;
}

ScriptedInput& ScriptedInput::Add(InputEvent event) {
    building.push_back(std::move(event));
    return *this;
}

ScriptedInput& ScriptedInput::NextFrame(int count) {
    for (int i = 0; i < count; ++i) {
        // Only the first round takes the built events: with one event waiting and a count of 3,
        // the frames hold 1, 0 and 0 events.
        frames.push_back(std::exchange(building, {}));
    }
    return *this;
}

ScriptedInput& ScriptedInput::Type(std::string text) {
    return Add(TextInput{std::move(text)}).NextFrame();
}

ScriptedInput& ScriptedInput::PressKey(KeyCode key, KeyCode modifier) {
    const bool modified = modifier != KeyCode::None;
    // The modifier goes down before the key and up after it, so the key's event records it as
    // held.
    if (modified) {
        Add(KeyInput{modifier, true});
    }
    Add(KeyInput{key, true});
    Add(KeyInput{key, false});
    if (modified) {
        Add(KeyInput{modifier, false});
    }
    return NextFrame();
}

ScriptedInput& ScriptedInput::Click(Vector2 position, MouseButton button) {
    // The move comes first, since a left press begins its touch at the current mouse position.
    Add(MouseMoveInput{position});
    Add(MouseButtonInput{button, true}).NextFrame();
    return Add(MouseButtonInput{button, false}).NextFrame();
}

ScriptedInput& ScriptedInput::Tap(Vector2 position, int fingerId) {
    // With 0 steps the loop in Drag does not run, so nothing is divided by zero and only Began and
    // Ended remain.
    return Drag(position, position, 0, fingerId);
}

ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int steps, int fingerId) {
    Add(TouchInput{fingerId, TouchPhase::Began, from}).NextFrame();
    for (int step = 1; step <= steps; ++step) {
        // Counting from 1 makes the last step land on the target: from 0 to 100 in 4 steps gives
        // 25, 50, 75 and 100.
        const float progress = static_cast<float>(step) / static_cast<float>(steps);
        Add(TouchInput{fingerId, TouchPhase::Moved, from + (to - from) * progress}).NextFrame();
    }
    return Add(TouchInput{fingerId, TouchPhase::Ended, to}).NextFrame();
}

std::vector<InputEvent> ScriptedInput::Poll() {
    // Closes the frame being built, so trailing events still play without a NextFrame; with none,
    // the frame is empty.
    if (frames.empty()) {
        NextFrame();
    }
    std::vector<InputEvent> events = std::move(frames.front());
    frames.pop_front();
    return events;
}

}  // namespace Vellum
