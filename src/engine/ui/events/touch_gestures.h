#pragma once

#include "base/event.h"
#include "engine/math/vector.h"

namespace Vellum {

/// What one finger is doing. Positions are screen pixels.
struct Gesture {
    int fingerIndex = 0;
    /// All fingers that are on the screen or have just left it, those over the interface too.
    int touchCount = 0;
    Vector2 startPosition;
    Vector2 position;
    /// The movement since the last frame.
    Vector2 swipeVector;
    /// For a pinch: by how much the two fingers have moved apart since the last frame.
    float deltaPinch = 0.0f;
};

/// Recognises gestures in the device's touches, each frame before the behaviours update. A finger that comes down on
/// the interface belongs to the interface: it raises touchOverInterface once, and nothing else.
class TouchGestures {
public:
    using GestureEvent = Event<const Gesture&>;

    static GestureEvent touchStart;
    /// In every later frame in which the finger is held.
    static GestureEvent touchDown;
    static GestureEvent touchUp;
    static GestureEvent cancel;
    static GestureEvent touchOverInterface;

    /// Before touchUp, for a finger that has neither swiped nor been held for long.
    static GestureEvent simpleTap;

    /// Once when the finger has left its starting place, and from then on in each frame in which it moves.
    static GestureEvent swipeStart;
    static GestureEvent swipe;

    /// In each frame in which the distance between exactly two fingers changes. The position is their middle.
    static GestureEvent pinch;

    static int GetTouchCount();

    /// For the module. Stopping also drops all listeners.
    static void Update();
    static void Stop();
};

}  // namespace Vellum
