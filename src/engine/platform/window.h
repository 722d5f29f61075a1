#pragma once

#include <string>

#include "base/prelude.h"

namespace Vellum {

class DesktopWindow;

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

struct WindowOptions {
    bool headless = true;
    PixelSize size = {1334, 750};
    std::string title = "Lightfoot";
};

/// Where frames end up: a desktop window, or nothing at all. Either way it supplies the OpenGL ES 3 context, which
/// is created on first need, or ahead of it, and kept for the process, so that GL objects outlast a restart. Until it
/// is opened it is headless at the default size. Main thread only.
class Window {
public:
    /// Logs and returns false when a desktop window is wanted and cannot be had.
    static bool Open(const WindowOptions& options);
    static void Close();

    /// A headless context has no default framebuffer: draw into one of your own.
    static bool IsHeadless();

    /// Logs once and returns false when the machine has no OpenGL ES 3.
    static bool MakeCurrent();

    /// When headless, begins making the context on another thread, so that a start-up can go on meanwhile.
    static void PrepareContext();

    /// Shows what was drawn into the default framebuffer. Does nothing when headless.
    static void Present();

    static PixelSize GetSize();
    static void SetSize(PixelSize size);

    /// Null when headless. For the other services of this folder.
    static DesktopWindow* GetDesktop();
};

}  // namespace Vellum
