#pragma once

#include <string_view>

#include "client/shell/pools/singleton.h"

namespace Lightfoot {

/// Takes what a host page reports by itself: touches, the canvas's focus, graphics memory and what the page measures
/// for the profiler. The page sends these as messages to the object of this name. Main thread only.
class JsToVellum final : public VellumSingleton<JsToVellum> {
    VELLUM_CLASS(JsToVellum, Behaviour)
public:
    /// Makes the receiver on the hosts that have such a page.
    static void Initialize();

    /// A message whose argument is of the wrong kind is logged and dropped.
    bool OnMessage(std::string_view method, const MessageArgument& argument) override;

    // Only a mobile browser's touches count. WebGLTouch describes the text.
    void OnTouchStart(std::string_view info);
    void OnTouchMove(std::string_view info);
    void OnTouchEnd(std::string_view info);
    void OnTouchCancel(std::string_view info);

    void OnFocusCanvas(int isFocus) { isFocusVellum = isFocus != 0; }
    void OnRecordGLBufferData(int glBufferDataSize);

    // For the profiles of the page's graphics and console, which take them only while they are open.
    void SetWebGLRenderInfo(std::string_view inforStr);
    void ConsoleErrorLog(std::string_view errorLog);
    void SetFrameDebugGLCmdNames(std::string_view glCmdNames);
    void OnCaptureFrameDebugCmdData(std::string_view frameCmdData);

    static inline bool isFocusVellum = true;
};

}  // namespace Lightfoot
