#pragma once

#include <string_view>

#include "client/shell/pools/singleton.h"

namespace Lightfoot {

/// Takes what a host page reports by itself: touches, the canvas's focus, and graphics memory. Main thread only.
class JsToVellum final : public VellumSingleton<JsToVellum> {
    VELLUM_CLASS(JsToVellum, Behaviour)
public:
    /// Makes the receiver on the hosts that have such a page.
    static void Initialize();

    // Only a mobile browser's touches count. WebGLTouch describes the text.
    void OnTouchStart(std::string_view info);
    void OnTouchMove(std::string_view info);
    void OnTouchEnd(std::string_view info);
    void OnTouchCancel(std::string_view info);

    void OnFocusCanvas(int isFocus) { isFocusVellum = isFocus != 0; }
    void OnRecordGLBufferData(int glBufferDataSize);

    static inline bool isFocusVellum = true;
};

}  // namespace Lightfoot
