#pragma once

#include <memory>

#include "engine/debuggui/debug_gui.h"

namespace Vellum {

/// The back end that draws through the engine's device over the finished frame, fed by the platform's input.
std::unique_ptr<GuiBackend> MakeDeviceGuiBackend();

}  // namespace Vellum
