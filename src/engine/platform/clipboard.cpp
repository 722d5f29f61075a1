/*
 * Passes text to and from the desktop window's clipboard, or keeps it in a string of the process
 * while there is no such window.
 */
#include "engine/platform/clipboard.h"

#include "engine/platform/desktop_window.h"
#include "engine/platform/window.h"

namespace Vellum {
namespace {

std::string headlessText;

}  // namespace

std::string Clipboard::GetText() {
    const DesktopWindow* desktop = Window::GetDesktop();
    return desktop ? desktop->GetClipboardText() : headlessText;
}

void Clipboard::SetText(const std::string& text) {
    if (DesktopWindow* desktop = Window::GetDesktop()) {
        desktop->SetClipboardText(text);
    } else {
        headlessText = text;
    }
}

void Clipboard::Stop() {
    // The desktop's clipboard keeps its contents.
    headlessText.clear();
}

}  // namespace Vellum
