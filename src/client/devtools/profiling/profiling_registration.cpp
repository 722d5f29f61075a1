#include "client/devtools/profiling/profiling_registration.h"

#include "client/devtools/profiling/profile_window.h"
#include "client/devtools/profiling/webgl_cpu_profile.h"
#include "client/devtools/profiling/webgl_effect_profile.h"
#include "client/devtools/profiling/webgl_error_log_profile.h"
#include "client/devtools/profiling/webgl_fps_profile.h"
#include "client/devtools/profiling/webgl_frame_debug_profile.h"
#include "client/devtools/profiling/webgl_gl_render_info_profile.h"
#include "client/devtools/profiling/webgl_lua_profile.h"
#include "client/devtools/profiling/webgl_memory_profile.h"
#include "client/devtools/profiling/webgl_particle_system_profile.h"
#include "client/devtools/profiling/webgl_power_profile.h"
#include "client/devtools/profiling/webgl_resource_profiles.h"
#include "client/devtools/profiling/webgl_scene_profile.h"
#include "client/devtools/profiling/webgl_script_wrap_profile.h"
#include "client/devtools/profiling/webgl_skin_profile.h"
#include "client/devtools/profiling/webgl_socket_profile.h"
#include "client/devtools/profiling/webgl_ui_profile.h"
#include "client/devtools/profiling/webgl_verify_profiles.h"
#include "client/host/webgl_channel_agent.h"
#include "client/shell/lua/webgl_lua_confuse.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

template <class Profile>
std::unique_ptr<WebGLBaseProfile> Make() {
    return std::make_unique<Profile>();
}

/// A function that the scripts lack answers as one that does nothing: an empty text, or false.
template <class Result, class... Arguments>
std::function<Result(Arguments...)> CallScript(ScriptState& luaState, std::string_view name) {
    return [&luaState, name = std::string(name)](Arguments... arguments) -> Result {
        const ScriptFunction function = luaState.GetFunction(name, false);
        return function.Call<Result>(arguments...);
    };
}

void SetUpLuaProfile() {
    ProfileWindow::SetProfileSetup(
        WebGLProfileType::WebGLLuaProfile,
        {.onOpen =
             [](WebGLBaseProfile& slot) {
                 auto* profile = dynamic_cast<WebGLLuaProfile*>(&slot);
                 if (!profile) {
                     return;
                 }
                 const bool hasSetting = WebGLChannelAgent::HasPlatSetting();
                 const bool isCpu = hasSetting && WebGLChannelAgent::GetPlatSetting().autoLuaProfile;
                 const bool isMemory = hasSetting && WebGLChannelAgent::GetPlatSetting().autoLuaMemProfile;
                 // The summary mode starts by itself where the scripts come from bundles.
                 profile->SetIsAutoLuaProfile(isCpu, WebGLLuaConfuse::IsReadLuaInAssetBundle(), isMemory);
             },
         .onStartGame =
             [](WebGLBaseProfile& slot, ScriptState& luaState) {
                 auto* profile = dynamic_cast<WebGLLuaProfile*>(&slot);
                 if (!profile) {
                     return;
                 }
                 profile->SetLuaAction(CallScript<void, int>(luaState, "StartLuaProfile"),
                                       CallScript<std::string>(luaState, "StopLuaProfile"),
                                       CallScript<std::string>(luaState, "GetLuaProfileInfo"),
                                       CallScript<bool>(luaState, "CheckProfileIsNeedComplete"));
             }});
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
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLGLRenderInfoProfile, Make<WebGLGLRenderInfoProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLParticleSystemProfile, Make<WebGLParticleSystemProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLSkinProfile, Make<WebGLSkinProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLEffectProfile, Make<WebGLEffectProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLSceneProfile, Make<WebGLSceneProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLFrameDebugProfile, Make<WebGLFrameDebugProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLLuaProfile, Make<WebGLLuaProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLErrorLogProfile, Make<WebGLErrorLogProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLPowerProfile, Make<WebGLPowerProfile>);
    SetUpLuaProfile();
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
