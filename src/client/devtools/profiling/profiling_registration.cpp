/*
 * Connects the profile classes to the registry and gives the profile window its script-related
 * set-ups. RegisterProfiles only stores functions: profiles are configured later, when the window
 * calls onOpen and then onStartGame. The script callbacks keep a reference to the ScriptState, so
 * that state has to outlive the profiles that hold them.
 */
#include "client/devtools/profiling/profiling_registration.h"

#include "client/devtools/profiling/profile_table.h"
#include "client/devtools/profiling/profile_window.h"
#include "client/devtools/profiling/webgl_lua_profile.h"
#include "client/devtools/profiling/webgl_script_wrap_profile.h"
#include "client/host/webgl_channel_agent.h"
#include "client/shell/lua/webgl_lua_confuse.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

/// A function that the scripts lack answers as one that does nothing: an empty text, or false.
template <class Result, class... Arguments>
std::function<Result(Arguments...)> CallScript(ScriptState& luaState, std::string_view name) {
    // The name is copied into the callback because a string_view could point at text that is gone
    // by the time of the call. The script state is held by reference only.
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
                 // The pointer form of the cast gives null when the slot holds another class, and
                 // the set-up is then skipped without an error.
                 auto* profile = dynamic_cast<WebGLLuaProfile*>(&slot);
                 if (!profile) {
                     return;
                 }
                 const bool hasSetting = WebGLChannelAgent::HasPlatSetting();
                 // The test on the left guards the read: the platform settings are fetched only if
                 // they exist, and otherwise both automatic modes stay off.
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
                 // The order of the four functions matters: start, stop, information, then the
                 // completion check. Only the start function takes an argument, an int.
                 profile->SetLuaAction(CallScript<void, int>(luaState, "StartLuaProfile"),
                                       CallScript<std::string>(luaState, "StopLuaProfile"),
                                       CallScript<std::string>(luaState, "GetLuaProfileInfo"),
                                       CallScript<bool>(luaState, "CheckProfileIsNeedComplete"));
             }});
}

/// The scripts' functions are looked up as they are called, so a script that defines them late is still heard.
void BindScriptWrapActions(WebGLBaseProfile& profile, ScriptState& luaState) {
    // The reference form of the cast throws std::bad_cast for another class, unlike the Lua
    // set-up, which passes over it. The table's row for this type names the class expected here.
    dynamic_cast<WebGLScriptWrapProfiles&>(profile).SetLuaAction(
        [&luaState] { luaState.GetFunction("StartScriptWrapProfile", false).Call<void>(); },
        [&luaState] { return luaState.GetFunction("StopScriptWrapProfile", false).Call<std::string>(); });
}

}  // namespace

void RegisterProfiles() {
    // Fills each type's slot in the registry, so no list of classes has to be kept here beside the
    // table.
    for (const ProfileRow& row : GetProfileTable()) {
        WebGLProfiles::SetFactory(row.profileType, row.factory.make, row.factory.className);
    }
    SetUpLuaProfile();
    ProfileWindow::SetProfileSetup(WebGLProfileType::WebGLScriptWrapProfiles, {.onStartGame = BindScriptWrapActions});
}

}  // namespace Lightfoot
