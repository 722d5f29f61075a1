/*
 * Sends each call to the one desktop window while it is open, and otherwise to a remembered size
 * and the headless context. The desktop window is made by the first Open that asks for it and
 * reused by later ones. Whether it exists and whether it is open are therefore separate states.
 */
#include "engine/platform/window.h"

#include "engine/platform/desktop_window.h"
#include "engine/platform/headless_context.h"

namespace Vellum {
namespace {

/// Never destroyed, because it holds the context. Closing only hides it.
DesktopWindow* desktop = nullptr;
bool isDesktopOpen = false;
PixelSize headlessSize = WindowOptions().size;

}  // namespace

bool Window::Open(const WindowOptions& options) {
    Close();
    // Set after Close, which puts the default size back.
    headlessSize = options.size;
    if (options.headless) {
        return true;
    }
    if (!desktop) {
        desktop = DesktopWindow::Create(options).release();
    }
    isDesktopOpen = desktop != nullptr;
    if (isDesktopOpen) {
        desktop->Show(options);
    }
    return isDesktopOpen;
}

void Window::Close() {
    if (std::exchange(isDesktopOpen, false)) {
        desktop->Hide();
    }
    headlessSize = WindowOptions().size;
}

bool Window::IsHeadless() {
    return !isDesktopOpen;
}

bool Window::MakeCurrent() {
    // Tests the pointer, not isDesktopOpen: once a desktop window exists, its context stays the
    // one in use, even while it is hidden.
    return desktop ? desktop->MakeCurrent() : MakeHeadlessContextCurrent();
}

void Window::PrepareContext() {
    if (!desktop) {
        PrepareHeadlessContext();
    }
}

void Window::Present() {
    if (isDesktopOpen) {
        desktop->Present();
    }
}

PixelSize Window::GetSize() {
    return isDesktopOpen ? desktop->GetSize() : headlessSize;
}

void Window::SetSize(PixelSize size) {
    if (isDesktopOpen) {
        desktop->SetSize(size);
    } else {
        headlessSize = size;
    }
}

DesktopWindow* Window::GetDesktop() {
    return isDesktopOpen ? desktop : nullptr;
}

}  // namespace Vellum
