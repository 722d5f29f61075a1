#include "client/shell/webgl_bridge.h"

namespace Lightfoot {

void WebGLBridge::OnGameStop() {
    PlayAudioClip = nullptr;
    GetTouchCount = nullptr;
    GetWebGLTouchCount = nullptr;
    GetWebGLGetTouchPhase = nullptr;
    IsWebGLDeviceInitialized = nullptr;
    GetScreenSafeArea = nullptr;
    IsFocusVellum = nullptr;
    HideKeyboard = nullptr;
    ShowKeyboard = nullptr;
}

}  // namespace Lightfoot
