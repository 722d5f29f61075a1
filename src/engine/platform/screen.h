#pragma once

#include <optional>

#include "engine/math/rect.h"

namespace Vellum {

/// The surface that the player sees, in pixels from its bottom left. Main thread only.
class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepTimeout = -2;

    static int GetWidth();
    static int GetHeight();
    static Vector2 GetSize();

    /// The area that no notch or rounded corner covers: the whole screen, unless one was set.
    static Rect GetSafeArea();
    static void SetSafeArea(std::optional<Rect> area);

    /// Any value but kNeverSleep leaves the screen saver to the system.
    static int GetSleepTimeout();
    static void SetSleepTimeout(int seconds);

    static void Stop();
};

}  // namespace Vellum
