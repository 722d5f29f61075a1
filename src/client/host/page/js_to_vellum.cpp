#include "client/host/page/js_to_vellum.h"

#include "client/host/page/webgl_touch.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/loading/memory/webgl_js_gc.h"

namespace Lightfoot {
namespace {

void PassOn(void (*handler)(std::string_view), std::string_view info) {
    if (WebGLDevice::IsMobileWeb()) {
        handler(info);
    }
}

}  // namespace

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

}  // namespace Lightfoot
