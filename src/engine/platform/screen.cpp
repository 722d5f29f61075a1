/*
 * Answers questions about the visible surface from the current window, and keeps the two values
 * that can be set: a safe area and a sleep timeout.
 */
#include "engine/platform/screen.h"

#include "engine/platform/desktop_window.h"
#include "engine/platform/window.h"

namespace Vellum {
namespace {

std::optional<Rect> safeArea;
int sleepTimeout = Screen::kSystemSleepTimeout;

}  // namespace

int Screen::GetWidth() {
    return Window::GetSize().width;
}

int Screen::GetHeight() {
    return Window::GetSize().height;
}

Vector2 Screen::GetSize() {
    return {static_cast<float>(GetWidth()), static_cast<float>(GetHeight())};
}

Rect Screen::GetSafeArea() {
    // Without an area of its own, the rectangle is worked out at each call and so follows the
    // window's size.
    return safeArea.value_or(Rect::FromPositionSize({}, GetSize()));
}

void Screen::SetSafeArea(std::optional<Rect> area) {
    safeArea = area;
}

int Screen::GetSleepTimeout() {
    return sleepTimeout;
}

void Screen::SetSleepTimeout(int seconds) {
    // Remembered even when there is no desktop window to tell.
    sleepTimeout = seconds;
    if (DesktopWindow* desktop = Window::GetDesktop()) {
        desktop->KeepScreenAwake(seconds == kNeverSleep);
    }
}

void Screen::Stop() {
    SetSafeArea(std::nullopt);
    // Goes through the setter so that the desktop window, if still open, stops keeping the screen
    // awake.
    SetSleepTimeout(kSystemSleepTimeout);
}

}  // namespace Vellum
