#include "client/shell/webgl_bridge.h"

#include "base/state_text.h"

namespace Lightfoot {

WebGLBridge::State WebGLBridge::state;
const ServiceStates::Entry WebGLBridge::stateEntry("WebGLBridge", state, IsStateInitial);

bool WebGLBridge::IsStateInitial() {
    return !state.PlayAudioClip && !state.GetTouchCount && !state.GetWebGLTouchCount && !state.GetWebGLGetTouchPhase &&
           !state.IsWebGLDeviceInitialized && !state.GetScreenSafeArea && !state.IsFocusVellum && !state.HideKeyboard &&
           !state.ShowKeyboard;
}

void WebGLBridge::OnGameStop() {
    state = {};
}

}  // namespace Lightfoot
