#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/input_source.h"
#include "engine/platform/window.h"

struct SDL_Window;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;
union SDL_Event;

namespace Vellum {

/// The wanted size when it fits into the room, and else the largest size of its shape that does. A room with no area
/// is taken as unknown and changes nothing.
PixelSize FitWithin(PixelSize wanted, PixelSize room);

/// All that is asked of SDL: one window with its context, its input, and the desktop's clipboard and input method.
class DesktopWindow final : public InputSource {
public:
    /// Hidden at first. Logs and returns null on failure.
    static std::unique_ptr<DesktopWindow> Create(const WindowOptions& options);

    /// At the wanted size where the display has room for it, else smaller, and centred in the display's usable area.
    void Show(const WindowOptions& options);
    void Hide();

    PixelSize GetSize() const { return size; }
    void SetSize(PixelSize wanted);

    bool MakeCurrent();
    void Present();

    /// Also tells the Application of focus, minimising and closing.
    std::vector<InputEvent> Poll() override;

    void AcceptText(bool accept);
    void PlaceCandidates(Vector2 position);
    std::string GetClipboardText() const;
    void SetClipboardText(const std::string& text);
    void KeepScreenAwake(bool awake);

private:
    DesktopWindow(SDL_Window* window, void* context) : window(window), context(context) {}

    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void PlaceOnDisplay(PixelSize wanted);
    TouchInput TranslateFinger(const SDL_TouchFingerEvent& event, TouchPhase phase);
    MouseMoveInput TranslateMouse(int x, int y) const;

    SDL_Window* window;
    void* context;
    PixelSize size;

    /// The system's ids of the fingers that are down, each at the small number by which the game knows it.
    std::vector<std::optional<int64_t>> fingers;
};

}  // namespace Vellum
