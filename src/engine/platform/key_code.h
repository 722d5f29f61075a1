/*
 * Numbers the keys and the modifier flags that input events carry. An entry without a value is one
 * more than the entry before it, so LeftCommand is 303 + 7 = 310 and kKeyCodeLimit is 311. That
 * limit sizes the table of key switches in the input code, gaps included, so a key numbered above
 * LeftCommand needs the limit raised with it.
 */
#pragma once

#include "base/enum_names.h"

namespace Vellum {

// clang-format off
/// A key that types an ASCII character has that character's code, in lower case.
LIGHTFOOT_ENUM(KeyCode, int,
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Quote = 39, Comma = 44, Minus, Period, Slash,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59, Equals = 61, LeftBracket = 91, Backslash, RightBracket, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt, RightCommand, LeftCommand);
// clang-format on

constexpr int kKeyCodeLimit = static_cast<int>(KeyCode::LeftCommand) + 1;

// Each flag is a bit of its own, so they combine: Shift with Alt is 1 + 4 = 5.
LIGHTFOOT_FLAGS(KeyModifiers, int, None = 0, Shift = 1, Control = 2, Alt = 4, Command = 8);

}  // namespace Vellum
