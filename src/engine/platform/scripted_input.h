#pragma once

#include <deque>

#include "engine/platform/input_source.h"

namespace Vellum {

/// Plays prepared input in place of a player, for tests and tours. Add and NextFrame build the script frame by frame;
/// each of the gestures starts in the frame being built and leaves a fresh one behind it.
class ScriptedInput final : public InputSource {
public:
    /// Makes a new one the input source. It lives until the source is replaced or the platform stops.
    static ScriptedInput& Install();

    ScriptedInput& Add(InputEvent event);
    ScriptedInput& NextFrame(int count = 1);

    /// One frame each.
    ScriptedInput& Type(std::string text);
    ScriptedInput& PressKey(KeyCode key, KeyCode modifier = KeyCode::None);

    /// Two frames each: down, then up.
    ScriptedInput& Click(Vector2 position, MouseButton button = MouseButton::Left);
    ScriptedInput& Tap(Vector2 position, int fingerId = 0);

    /// A frame to touch down, `steps` frames of even movement, and a frame to lift.
    ScriptedInput& Drag(Vector2 from, Vector2 to, int steps, int fingerId = 0);

    bool IsDone() const { return frames.empty() && building.empty(); }

    std::vector<InputEvent> Poll() override;

private:
    std::deque<std::vector<InputEvent>> frames;
    std::vector<InputEvent> building;
};

}  // namespace Vellum
