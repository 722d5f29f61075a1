#include "client/host/page/js_to_vellum.h"

#include <span>

#include "base/log.h"
#include "client/host/page/webgl_touch.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/loading/memory/webgl_js_gc.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

void PassOn(void (*handler)(std::string_view), std::string_view info) {
    if (WebGLDevice::IsMobileWeb()) {
        handler(info);
    }
}

WebGLBaseProfile& GetProfile(WebGLProfileType type) {
    return WebGLProfiles::GetProfile(type);
}

template <class Argument>
struct Message {
    std::string_view method;
    void (JsToVellum::*receive)(Argument);
};

constexpr Message<std::string_view> kTextMessages[] = {
    {"OnTouchStart", &JsToVellum::OnTouchStart},
    {"OnTouchMove", &JsToVellum::OnTouchMove},
    {"OnTouchEnd", &JsToVellum::OnTouchEnd},
    {"OnTouchCancel", &JsToVellum::OnTouchCancel},
    {"SetWebGLRenderInfo", &JsToVellum::SetWebGLRenderInfo},
    {"ConsoleErrorLog", &JsToVellum::ConsoleErrorLog},
    {"SetFrameDebugGLCmdNames", &JsToVellum::SetFrameDebugGLCmdNames},
    {"OnCaptureFrameDebugCmdData", &JsToVellum::OnCaptureFrameDebugCmdData},
};

constexpr Message<int> kNumberMessages[] = {
    {"OnFocusCanvas", &JsToVellum::OnFocusCanvas},
    {"OnRecordGLBufferData", &JsToVellum::OnRecordGLBufferData},
};

/// Whether the table has the method. The page may send a text where a number belongs, or nothing at all.
template <class Argument, class Value>
bool Receive(JsToVellum& receiver, std::span<const Message<Argument>> messages, std::string_view method,
             const MessageArgument& argument) {
    const auto message = std::ranges::find(messages, method, &Message<Argument>::method);
    if (message == messages.end()) {
        return false;
    }
    if (const Value* value = std::get_if<Value>(&argument)) {
        (receiver.*message->receive)(*value);
    } else {
        Log::Error("[JsToVellum] {0} came without its {1}", method, std::is_same_v<Value, int> ? "number" : "text");
    }
    return true;
}

}  // namespace

bool JsToVellum::OnMessage(std::string_view method, const MessageArgument& argument) {
    return Receive<std::string_view, std::string>(*this, kTextMessages, method, argument) ||
           Receive<int, int>(*this, kNumberMessages, method, argument);
}

void JsToVellum::Initialize() {
    if (WebGLChannelAgent::IsWeb() || WebGLChannelAgent::IsAlipay() || WebGLChannelAgent::IsMgc()) {
        Instance();
    }
}

void JsToVellum::OnTouchStart(std::string_view info) {
    PassOn(WebGLTouch::OnWebTouchStart, info);
}

void JsToVellum::OnTouchMove(std::string_view info) {
    PassOn(WebGLTouch::OnWebTouchMove, info);
}

void JsToVellum::OnTouchEnd(std::string_view info) {
    PassOn(WebGLTouch::OnWebTouchEnd, info);
}

void JsToVellum::OnTouchCancel(std::string_view info) {
    PassOn(WebGLTouch::OnWebTouchCancel, info);
}

void JsToVellum::OnRecordGLBufferData(int glBufferDataSize) {
    WebGLJSGC::OnRecordGLBufferData(glBufferDataSize);
}

void JsToVellum::SetWebGLRenderInfo(std::string_view inforStr) {
    GetProfile(WebGLProfileType::WebGLGLRenderInfoProfile).RecordInfo(inforStr);
}

void JsToVellum::ConsoleErrorLog(std::string_view errorLog) {
    GetProfile(WebGLProfileType::WebGLErrorLogProfile).ConsoleErrorLog(errorLog);
}

void JsToVellum::SetFrameDebugGLCmdNames(std::string_view glCmdNames) {
    GetProfile(WebGLProfileType::WebGLFrameDebugProfile).SetFrameDebugGLCmdNames(glCmdNames);
}

void JsToVellum::OnCaptureFrameDebugCmdData(std::string_view frameCmdData) {
    GetProfile(WebGLProfileType::WebGLFrameDebugProfile).OnCaptureFrameDebugCmdData(frameCmdData);
}

}  // namespace Lightfoot
