#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/platform/input_source.h"

namespace Vellum {

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  ///< Since the last frame.
    bool fromMouse = false;

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// A key that went down or repeated, or one UTF-16 unit of typed text. Only Return and Tab are both.
struct KeyEvent {
    KeyCode key = KeyCode::None;
    char16_t character = 0;
    KeyModifiers modifiers = KeyModifiers::None;

    bool operator==(const KeyEvent&) const = default;
};

/// Text is typed and composed only while this is On, so that an input method does not swallow the keys that steer.
LIGHTFOOT_ENUM(CompositionMode, int, Auto, On);

/// The keys, mouse and fingers as they are in this frame. Main thread only.
///
/// The left mouse button also acts as finger 0, and the first finger down also acts as the mouse and its left button.
/// To see each press once, handle the touches in a frame that has any, and the left button only in other frames.
/// A press is never merged with what follows it: a tap between two frames is spread over the next two.
class Input {
public:
    /// Replaces the window as the source; null goes back to it.
    static void SetSource(std::unique_ptr<InputSource> source);

    static void Update();
    static void Stop();

    /// Held now; went down in this frame; came up in this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static Vector2 GetMousePosition();
    static Vector2 GetMouseScrollDelta();

    /// In the order in which they began. A lifted finger stays for the frame in which it was lifted.
    static std::span<const Touch> GetTouches();
    static int GetTouchCount();
    static Touch GetTouch(int index);

    /// Takes the frame's oldest key event. Those that nobody takes are dropped with the frame.
    static std::optional<KeyEvent> PopKeyEvent();

    static const std::u16string& GetCompositionString();
    static CompositionMode GetCompositionMode();
    static void SetCompositionMode(CompositionMode mode);

    /// Where the input method shows its candidates.
    static void SetCompositionCursorPosition(Vector2 position);
};

}  // namespace Vellum
