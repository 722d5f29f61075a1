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
#include "client/devtools/profiling/webgl_scene_profile.h"
#include "client/devtools/profiling/webgl_skin_profile.h"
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
                 profile->SetIsAutoLuaProfile(isCpu, WebGLLuaConfuse::isReadLuaInAssetBundle, isMemory);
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
}

}  // namespace Lightfoot
