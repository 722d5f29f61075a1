/*
 * Turns the scripts' own recording on and off through two stored actions and uploads the text that
 * the stop action returns.
 */
#include "client/devtools/profiling/webgl_script_wrap_profile.h"

#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {

void WebGLScriptWrapProfiles::SetLuaAction(StartScriptWrapAction start, StopScriptWrapAction stop) {
    startScriptWrapAction = std::move(start);
    stopScriptWrapAction = std::move(stop);
}

void WebGLScriptWrapProfiles::Start() {
    isOpen = true;
    // SetLuaAction only stores the actions, so a start action bound after this call first runs at
    // the next Start.
    if (startScriptWrapAction) {
        startScriptWrapAction();
    }
}

void WebGLScriptWrapProfiles::Stop(ReportCallback callback) {
    isOpen = false;
    ReportMsg(stopScriptWrapAction ? stopScriptWrapAction() : std::string(), std::move(callback));
}

void WebGLScriptWrapProfiles::ReportMsg(const std::string& content, ReportCallback callback) {
    WebGLProfiles::UploadReport("{0}_scriptWrap.csv", content, "application/csv", std::move(callback));
}

}  // namespace Lightfoot
