#include "client/devtools/profiling/profiling_registration.h"

#include "client/devtools/profiling/profile_window.h"
#include "client/devtools/profiling/webgl_cpu_profile.h"
#include "client/devtools/profiling/webgl_fps_profile.h"
#include "client/devtools/profiling/webgl_memory_profile.h"
#include "client/devtools/profiling/webgl_resource_profiles.h"
#include "client/devtools/profiling/webgl_script_wrap_profile.h"
#include "client/devtools/profiling/webgl_socket_profile.h"
#include "client/devtools/profiling/webgl_ui_profile.h"
#include "client/devtools/profiling/webgl_verify_profiles.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

template <class Profile>
std::unique_ptr<WebGLBaseProfile> Make() {
    return std::make_unique<Profile>();
}

/// The scripts' functions are looked up as they are called, so a script that defines them late is still heard.
void BindScriptWrapActions(WebGLBaseProfile& profile, ScriptState& luaState) {
    dynamic_cast<WebGLScriptWrapProfiles&>(profile).SetLuaAction(
        [&luaState] { luaState.GetFunction("StartScriptWrapProfile", false).Call<void>(); },
        [&luaState] { return luaState.GetFunction("StopScriptWrapProfile", false).Call<std::string>(); });
}

}  // namespace

void RegisterProfiles() {
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLFpsProfile, Make<WebGLFpsProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLCpuProfile, Make<WebGLCpuProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLMemoryProfile, Make<WebGLMemoryProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLABProfile, Make<WebGLABProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLAssetProfile, Make<WebGLAssetProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLDownloadProfile, Make<WebGLDownloadProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLLoadProfile, Make<WebGLLoadProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLGoProfile, Make<WebGLGoProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLUIProfile, Make<WebGLUIProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLSocketProfiles, Make<WebGLSocketProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLScriptWrapProfiles, Make<WebGLScriptWrapProfiles>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLVerifyProfiles, Make<WebGLVerifyProfiles>);
    ProfileWindow::SetProfileSetup(WebGLProfileType::WebGLScriptWrapProfiles, {.onStartGame = BindScriptWrapActions});
}

}  // namespace Lightfoot
