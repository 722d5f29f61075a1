/*
 * Opens an OpenGL ES 3 window through SDL and turns what SDL reports into the engine's input
 * events. Create loads the library, starts video and makes a hidden window with its context; Show
 * then sizes, centres and reveals it. Poll drains SDL's queue, sends quit, focus and minimising to
 * Application, and returns the input to its caller. SDL is called through the table behind `sdl`,
 * which is null until LoadSdl succeeds. The window's drawable size is kept current because mouse
 * and finger positions are flipped with it to count upwards from the bottom.
 */
#include "engine/platform/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "base/log.h"
#include "base/numbers.h"
#include "engine/platform/application.h"
#include "engine/platform/shared_library.h"

namespace Vellum {
namespace {

constexpr std::string_view kCannotOpen = "Cannot open a window with OpenGL ES 3: {0}. --headless needs none.";
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

// SDL is opened with the first window instead of being linked. A headless run then loads none of the libraries of the
// windowing systems and sound servers that SDL needs, a third of all that the client would load, and starts sooner.
// These are all the functions of SDL that the window calls.
#define LIGHTFOOT_SDL_FUNCTIONS(X) \
    X(CreateWindow)                \
    X(DisableScreenSaver)          \
    X(EnableScreenSaver)           \
    X(GL_CreateContext)            \
    X(GL_GetDrawableSize)          \
    X(GL_MakeCurrent)              \
    X(GL_SetAttribute)             \
    X(GL_SetSwapInterval)          \
    X(GL_SwapWindow)               \
    X(GetClipboardText)            \
    X(GetCurrentVideoDriver)       \
    X(GetDisplayUsableBounds)      \
    X(GetError)                    \
    X(GetWindowBordersSize)        \
    X(GetWindowDisplayIndex)       \
    X(GetWindowSize)               \
    X(HideWindow)                  \
    X(InitSubSystem)               \
    X(PollEvent)                   \
    X(Quit)                        \
    X(SetClipboardText)            \
    X(SetError)                    \
    X(SetHint)                     \
    X(SetTextInputRect)            \
    X(SetWindowPosition)           \
    X(SetWindowSize)               \
    X(SetWindowTitle)              \
    X(ShowWindow)                  \
    X(StartTextInput)              \
    X(StopTextInput)               \
    X(free)

// One pointer for each listed function, with its type taken from SDL's header. decltype does not
// evaluate its operand, so naming the functions here does not require linking to them.
struct Sdl {
#define LIGHTFOOT_DECLARE(name) decltype(&SDL_##name) name = nullptr;
    LIGHTFOOT_SDL_FUNCTIONS(LIGHTFOOT_DECLARE)
#undef LIGHTFOOT_DECLARE
};

/// Set once SDL is loaded; it stays loaded until the process ends. Main thread only.
const Sdl* sdl = nullptr;

/// Returns whether SDL could be loaded, and else why not.
bool LoadSdl(std::string& problem) {
    // Static because `sdl` goes on pointing at it after the return. After a failure `sdl` stays
    // null, so the next call tries again.
    static Sdl functions;
    if (sdl) {
        return true;
    }
    SharedLibrary library(kSdlLibrary);
// Puts the prefix back on, so CreateWindow is looked up as SDL_CreateWindow.
#define LIGHTFOOT_RESOLVE(name) library.Resolve("SDL_" #name, functions.name);
    LIGHTFOOT_SDL_FUNCTIONS(LIGHTFOOT_RESOLVE)
#undef LIGHTFOOT_RESOLVE
    problem = library.GetProblem();
    if (!problem.empty()) {
        return false;
    }
    sdl = &functions;
    return true;
}

constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;
constexpr int kColorBits = 8;

// The keys that TranslateKey cannot reach by counting. Keypad 0 is among them because SDL numbers
// it after keypad 9, outside the run from 1 to 9.
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RGUI, KeyCode::RightCommand},
    {SDLK_LGUI, KeyCode::LeftCommand},
};

KeyCode TranslateKey(SDL_Keycode key) {
    // SDL's codes up to Delete are character codes, such as 97 for the A key, and keep their
    // number.
    if (key <= SDLK_DELETE) {
        return static_cast<KeyCode>(key);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        // Both enums number these keys in a row, so the distance from the first carries over: F3
        // is two past F1 in each.
        return static_cast<KeyCode>(ToUnderlying(KeyCode::F1) + (key - SDLK_F1));
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<KeyCode>(ToUnderlying(KeyCode::Keypad1) + (key - SDLK_KP_1));
    }
    const auto named = std::ranges::find(kNamedKeys, key, &std::pair<SDL_Keycode, KeyCode>::first);
    // A key found nowhere becomes None, for which Translate makes no event.
    return named == std::end(kNamedKeys) ? KeyCode::None : named->second;
}

std::optional<MouseButton> TranslateButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            // Further buttons, such as those on the side of a mouse, cause no event.
            return std::nullopt;
    }
}

void SetHints() {
    // Input mirrors fingers and the mouse itself.
    sdl->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl->SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also counts as input.
    sdl->SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL would otherwise turn the screen saver off when video starts. KeepScreenAwake changes
    // that on demand.
    sdl->SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl->SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
}

// SDL reads these attributes when it creates the window and the context, so they have to be set
// before both. The sizes are minimums, and the driver may give more.
void AskForOpenGLES3() {
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl->GL_SetAttribute(SDL_GL_RED_SIZE, kColorBits);
    sdl->GL_SetAttribute(SDL_GL_GREEN_SIZE, kColorBits);
    sdl->GL_SetAttribute(SDL_GL_BLUE_SIZE, kColorBits);
    sdl->GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    sdl->GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
}

/// Without a display SDL falls back to a driver that shows nothing, and the player would wait for a window in vain.
bool StartVideo() {
    if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    if (std::string_view(sdl->GetCurrentVideoDriver()) == "offscreen") {
        // Starting video has succeeded, so SDL has no reason of its own to give. Create logs this
        // text through GetError.
        sdl->SetError("there is no display");
        return false;
    }
    return true;
}

SDL_Window* CreateHiddenWindow(const WindowOptions& options) {
    AskForOpenGLES3();
    return sdl->CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.width,
                             options.size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
}

/// The frame that the desktop draws around the window. All zero while it is not known, as before the window is shown.
struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

Borders GetBorders(SDL_Window* window) {
    Borders borders;
    if (sdl->GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) {
        // Fresh zeros, so that a failed call leaves no half-filled frame behind.
        return {};
    }
    return borders;
}

}  // namespace

// Shrinks the wanted size into the room and keeps its proportions; it never enlarges. If a side of
// either is zero or less, the wanted size comes back unchanged, which also keeps the divisions
// below from dividing by zero.
PixelSize FitWithin(PixelSize wanted, PixelSize room) {
    const bool fits = wanted.width <= room.width && wanted.height <= room.height;
    if (fits || room.width <= 0 || room.height <= 0 || wanted.width <= 0 || wanted.height <= 0) {
        return wanted;
    }
    // Cross-multiplied in 64 bits, so that the side that bounds the other is chosen exactly.
    const int64_t widthByHeight = int64_t{room.width} * wanted.height;
    const int64_t heightByWidth = int64_t{room.height} * wanted.width;
    // The smaller product tells which side is the tighter one. For 1920x1080 in a room of
    // 1600x1000 they are 1728000 and 1920000, so the width bounds and the height is 1728000 / 1920
    // = 900.
    if (widthByHeight <= heightByWidth) {
        // Rounding down could leave nothing of a very flat window: 1000x1 in 100x100 would get a
        // height of 0.
        return {room.width, std::max(1, static_cast<int>(widthByHeight / wanted.width))};
    }
    return {std::max(1, static_cast<int>(heightByWidth / wanted.height)), room.height};
}

std::unique_ptr<DesktopWindow> DesktopWindow::Create(const WindowOptions& options) {
    if (std::string problem; !LoadSdl(problem)) {
        Log::Error(kCannotOpen, problem);
        return nullptr;
    }
    // The hints come before video starts, since SDL reads some of them only while starting or
    // creating the window.
    SetHints();
    SDL_Window* window = StartVideo() ? CreateHiddenWindow(options) : nullptr;
    // A failure in any earlier step ends up as a null context, so one check covers them all.
    void* context = window ? sdl->GL_CreateContext(window) : nullptr;
    if (!context) {
        Log::Error(kCannotOpen, sdl->GetError());
        // Quit also destroys the window if only the context failed. The functions stay loaded, so
        // Create may be called again.
        sdl->Quit();
        return nullptr;
    }
    // Present then waits for the display's refresh. The interval belongs to the current context,
    // which is the one just created.
    sdl->GL_SetSwapInterval(1);
    // SDL turns text input on by itself when video starts on a desktop. It stays off until
    // AcceptText asks for it.
    sdl->StopTextInput();
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, context));
}

void DesktopWindow::Show(const WindowOptions& options) {
    sdl->SetWindowTitle(window, options.title.c_str());
    PlaceOnDisplay(options.size);
    sdl->ShowWindow(window);
    // Most desktops tell the size of their frame only once the window is on the screen.
    PlaceOnDisplay(options.size);
}

void DesktopWindow::PlaceOnDisplay(PixelSize wanted) {
    SDL_Rect usable{};
    // The index is negative on failure, and the first display is used then.
    const int display = std::max(0, sdl->GetWindowDisplayIndex(window));
    if (sdl->GetDisplayUsableBounds(display, &usable) != 0) {
        // With no known area there is nothing to fit or centre in, so the window stays where it
        // is.
        SetSize(wanted);
        return;
    }
    const Borders borders = GetBorders(window);
    const PixelSize room{usable.w - borders.left - borders.right, usable.h - borders.top - borders.bottom};
    SetSize(FitWithin(wanted, room));
    // The position is that of the window's inside, so the frame goes round it within the usable area.
    int width = 0;
    int height = 0;
    // Asked for again, because the desktop may have settled on a size other than the one
    // requested.
    sdl->GetWindowSize(window, &width, &height);
    // Half of the spare room goes on each side. With a usable width of 1920 from 0, borders of 2
    // and a window of 1600, x is 2 + 316 / 2 = 160. A window larger than the room starts at its
    // corner, so its title bar stays within reach.
    const int x = usable.x + borders.left + std::max(0, room.width - width) / 2;
    const int y = usable.y + borders.top + std::max(0, room.height - height) / 2;
    sdl->SetWindowPosition(window, x, y);
}

void DesktopWindow::Hide() {
    sdl->HideWindow(window);
}

void DesktopWindow::SetSize(PixelSize wanted) {
    sdl->SetWindowSize(window, wanted.width, wanted.height);
    // Holds what SDL reports for the drawable, which need not be the size asked for.
    sdl->GL_GetDrawableSize(window, &size.width, &size.height);
}

bool DesktopWindow::MakeCurrent() {
    return sdl->GL_MakeCurrent(window, context) == 0;
}

void DesktopWindow::Present() {
    sdl->GL_SwapWindow(window);
}

// Window events take effect while the queue is being drained, so the positions of events behind a
// resize are already converted with the new size.
std::vector<InputEvent> DesktopWindow::Poll() {
    std::vector<InputEvent> events;
    for (SDL_Event event; sdl->PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            // This only records the wish to quit; the window stays open and the rest of the queue
            // is still read.
            Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window);
        } else {
            Translate(event, events);
        }
    }
    return events;
}

void DesktopWindow::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const KeyCode key = TranslateKey(event.key.keysym.sym); key != KeyCode::None) {
                events.push_back(KeyInput{key, event.type == SDL_KEYDOWN});
            }
            break;
        case SDL_TEXTINPUT:
            // Typed text comes apart from the keys, because one character may take several keys or
            // an input method.
            events.push_back(TextInput{event.text.text});
            break;
        case SDL_TEXTEDITING:
            events.push_back(CompositionInput{event.edit.text});
            break;
        case SDL_MOUSEMOTION:
            events.push_back(TranslateMouse(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const std::optional<MouseButton> button = TranslateButton(event.button.button)) {
                events.push_back(MouseButtonInput{*button, event.type == SDL_MOUSEBUTTONDOWN});
            }
            break;
        case SDL_MOUSEWHEEL:
            events.push_back(MouseWheelInput{{event.wheel.preciseX, event.wheel.preciseY}});
            break;
        case SDL_FINGERDOWN:
            events.push_back(TranslateFinger(event.tfinger, TouchPhase::Began));
            break;
        case SDL_FINGERMOTION:
            events.push_back(TranslateFinger(event.tfinger, TouchPhase::Moved));
            break;
        case SDL_FINGERUP:
            events.push_back(TranslateFinger(event.tfinger, TouchPhase::Ended));
            break;
    }
}

void DesktopWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL sends this event for each change of size, whether the user or the program made
            // it.
            sdl->GL_GetDrawableSize(window, &size.width, &size.height);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::SetFocus(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Only minimising pauses. Restoring and maximising both end the pause, and SetPaused
            // ignores whichever of them changes nothing.
            Application::SetPaused(event.event == SDL_WINDOWEVENT_MINIMIZED);
            break;
    }
}

// Turns SDL's finger ids, which may be any numbers, into small indices by giving each finger a
// slot while it is down. If fingers 70 and 71 hold slots 0 and 1 and 70 lifts, the next finger
// gets 0 while 71 keeps 1.
TouchInput DesktopWindow::TranslateFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    auto slot = std::ranges::find(fingers, std::optional<int64_t>(event.fingerId));
    if (slot == fingers.end()) {
        // An unknown finger takes the first free slot, and the list grows only when there is none.
        slot = std::ranges::find(fingers, std::optional<int64_t>());
    }
    if (slot == fingers.end()) {
        // The iterator has to be replaced, since growing the list may move its elements.
        slot = fingers.emplace(slot);
    }
    *slot = phase == TouchPhase::Ended ? std::nullopt : std::optional<int64_t>(event.fingerId);

    // SDL gives fractions of the window from its top left corner. In a window of 800x600, (0.25,
    // 0.25) becomes (200, 450).
    const Vector2 position{event.x * static_cast<float>(size.width), (1 - event.y) * static_cast<float>(size.height)};
    // A touch that ends still reports its index, although its slot is already free.
    return {static_cast<int>(slot - fingers.begin()), phase, position};
}

MouseMoveInput DesktopWindow::TranslateMouse(int x, int y) const {
    // Mouse positions count whole rows, hence the 1: at a height of 600, row 0 becomes 599 and row
    // 599 becomes 0.
    return {{static_cast<float>(x), static_cast<float>(size.height - 1 - y)}};
}

void DesktopWindow::AcceptText(bool accept) {
    if (accept) {
        sdl->StartTextInput();
    } else {
        sdl->StopTextInput();
    }
}

void DesktopWindow::PlaceCandidates(Vector2 position) {
    // Turns the height back into SDL's, which counts from the top: 150 in a window 600 high
    // becomes 450. The rectangle has no extent and marks a point.
    const SDL_Rect place{RoundToInt(position.x), RoundToInt(static_cast<float>(size.height) - position.y), 0, 0};
    sdl->SetTextInputRect(&place);
}

std::string DesktopWindow::GetClipboardText() const {
    // SDL allocates the text, so it has to be released with SDL's own free.
    const std::unique_ptr<char, void (*)(void*)> text(sdl->GetClipboardText(), sdl->free);
    return text ? text.get() : "";
}

void DesktopWindow::SetClipboardText(const std::string& text) {
    sdl->SetClipboardText(text.c_str());
}

void DesktopWindow::KeepScreenAwake(bool awake) {
    if (awake) {
        sdl->DisableScreenSaver();
    } else {
        sdl->EnableScreenSaver();
    }
}

}  // namespace Vellum
