/*
 * Holds the slots that a stop empties, and reads the safe area through one of them.
 */
#include "client/shell/webgl_bridge.h"

#include "base/state_text.h"
#include "engine/platform/screen.h"

namespace Lightfoot {

WebGLBridge::State WebGLBridge::state;
const ServiceStates::Entry WebGLBridge::stateEntry("WebGLBridge", state, IsStateInitial);

bool WebGLBridge::IsStateInitial() {
    // Must test each slot in State; one left out could stay filled and still pass as initial.
    return !state.PlayAudioClip && !state.GetTouchCount && !state.GetWebGLTouchCount && !state.GetWebGLGetTouchPhase &&
           !state.IsWebGLDeviceInitialized && !state.GetScreenSafeArea && !state.IsFocusVellum && !state.HideKeyboard &&
           !state.ShowKeyboard;
}

std::optional<ScreenSafeArea> WebGLBridge::TryGetSafeAreaInfo() {
    if (!GetScreenSafeArea) {
        return std::nullopt;
    }
    Rect safeArea;
    int width = 0;
    int height = 0;
    GetScreenSafeArea(safeArea, width, height);
    return ScreenSafeArea{safeArea,
                          {static_cast<float>(width == 0 ? Screen::GetWidth() : width),
                           static_cast<float>(height == 0 ? Screen::GetHeight() : height)}};
}

void WebGLBridge::OnGameStop() {
    // Assigns to the same object, so the public references to its slots stay valid and now see
    // empty ones.
    state = {};
}

}  // namespace Lightfoot
