/*
 * Holds one profile for each type and passes the services' events on to them while profile mode is
 * on. Factories and class names sit in tables that survive a stop, whereas the profiles and the
 * installed host actions sit in State and are dropped with it. Most hooks go through Notify, which
 * visits the slots in enum order; some first test the switch themselves, to spare the work of
 * building a text or to inform the report generator before the profiles.
 */
#include "client/shell/profiling/webgl_profiles.h"

#include "base/state_text.h"

#include <array>
#include <string>

#include "base/format.h"
#include "client/devtools/profiling/webgl_generate_reports.h"

namespace Lightfoot {
namespace {

constexpr size_t kProfileCount = ToUnderlying(WebGLProfileType::MaxCount);

std::array<WebGLProfiles::Factory, kProfileCount> factories;
std::array<std::string, kProfileCount> classNames;

std::unique_ptr<WebGLBaseProfile> CreateProfile(WebGLProfileType type) {
    // The table has static storage and so starts out all null; a type that was never registered
    // falls through to the base class, whose events do nothing.
    if (const WebGLProfiles::Factory factory = factories.at(ToUnderlying(type))) {
        return factory();
    }
    return std::make_unique<WebGLBaseProfile>();
}

}  // namespace

WebGLProfiles::State WebGLProfiles::state;
const ServiceStates::Entry WebGLProfiles::stateEntry("WebGLProfiles", state, IsStateInitial);

bool WebGLProfiles::IsStateInitial() {
    // Negating a unique_ptr is true when it is null, so all_of demands that every slot is empty. A
    // single profile made by GetProfile outside profile mode is enough to make this false.
    return !state.isOpen && std::ranges::all_of(state.profileList, std::logical_not()) && !state.getBatteryAsync &&
           !state.getPixelRatio && !state.setPixelRatio && !state.luaCollectgarbage;
}

void WebGLProfiles::SetFactory(WebGLProfileType type, Factory factory, std::string_view className) {
    factories.at(ToUnderlying(type)) = factory;
    classNames.at(ToUnderlying(type)) = className.empty() ? "" : Format("SrpEngine.WebGL.{0}", className);
}

void WebGLProfiles::OpenProfile() {
    state.isOpen = true;
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        // Replaces whatever the slot held, including a profile that GetProfile made earlier, so
        // references taken before this call no longer hold.
        state.profileList[slot] = CreateProfile(static_cast<WebGLProfileType>(slot));
    }
}

bool WebGLProfiles::IsPowerProfiling() {
    // The switch is tested first so that asking outside profile mode does not create a power
    // profile.
    return state.isOpen && GetProfile(WebGLProfileType::WebGLPowerProfile).IsOpen();
}

WebGLBaseProfile& WebGLProfiles::CreateInSlot(WebGLProfileType type) {
    std::unique_ptr<WebGLBaseProfile>& profile = state.profileList.at(ToUnderlying(type));
    profile = CreateProfile(type);
    return *profile;
}

void WebGLProfiles::Update() {
    if (state.isOpen) {
        WebGLGenerateReports::Update();
        Notify(&WebGLBaseProfile::Update);
    }
}

void WebGLProfiles::OnGameStop() {
    // Cleared first, so that any Notify raised while the profiles shut down does nothing. For the
    // same reason the loop calls the profiles directly, and GetProfile fills an empty slot just to
    // deliver the event.
    state.isOpen = false;
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        GetProfile(static_cast<WebGLProfileType>(slot)).OnGameStop();
    }
    // Destroys the profiles and also drops the battery, pixel ratio and script actions, which have
    // to be installed again afterwards. It must follow the loop, which still needs the profiles.
    state = {};
    WebGLGenerateReports::OnGameStop();
}

void WebGLProfiles::OnEnterGameScene() {
    if (state.isOpen) {
        WebGLGenerateReports::OnEnterGameScene();
        Notify(&WebGLBaseProfile::OnEnterGameScene);
    }
}

void WebGLProfiles::SetSystemBatteryAsyncAction(BatteryAsyncAction action) {
    state.getBatteryAsync = std::move(action);
}

void WebGLProfiles::SetPixelRatioAction(GetPixelRatioAction getter, std::function<void(float ratio)> setter) {
    state.getPixelRatio = std::move(getter);
    state.setPixelRatio = std::move(setter);
}

void WebGLProfiles::SetLuaCollectgarbageAction(LuaCollectgarbageAction action) {
    state.luaCollectgarbage = std::move(action);
}

void WebGLProfiles::GetSystemBatteryAsync(std::function<void(int level)> callback) {
    if (state.getBatteryAsync) {
        state.getBatteryAsync(std::move(callback));
    } else {
        callback(0);
    }
}

float WebGLProfiles::GetPixelRatio() {
    return state.getPixelRatio ? state.getPixelRatio() : 0.0f;
}

void WebGLProfiles::SetPixelRatio(float ratio) {
    if (state.setPixelRatio) {
        state.setPixelRatio(ratio);
    }
}

double WebGLProfiles::GetLuaMem() {
    // "count" is the option of Lua's collectgarbage that returns the heap size in KB.
    return state.luaCollectgarbage ? state.luaCollectgarbage("count") : 0.0;
}

void WebGLProfiles::SetLuaGCState(bool isRunning) {
    if (state.luaCollectgarbage) {
        state.luaCollectgarbage(isRunning ? "restart" : "stop");
    }
}

std::string_view WebGLProfiles::GetClassName(WebGLProfileType type) {
    return classNames.at(ToUnderlying(type));
}

void WebGLProfiles::OnRoleLevelUp(int level) {
    // Notify would test the switch as well; testing it here avoids formatting the text when nobody
    // listens.
    if (state.isOpen) {
        OnOtherEvent(Format("OnRoleLevelUp {0}", level));
    }
}

void WebGLProfiles::OnLoadSceneBegin(std::string_view sceneName) {
    if (state.isOpen) {
        OnOtherEvent(Format("OnLoadScene {0}", sceneName));
        Notify(&WebGLBaseProfile::OnLoadSceneBegin, sceneName);
    }
}

void WebGLProfiles::OnPipelineMonitorRenderBegin() {
    // Each Notify runs through all slots before the next begins, so every profile has opened the
    // sample before the first one hears that rendering began.
    Notify(&WebGLBaseProfile::BeginSample, "QevRenderPipeline_Render");
    Notify(&WebGLBaseProfile::OnPipelineMonitorRenderBegin);
}

void WebGLProfiles::OnPipelineMonitorRenderEnd() {
    Notify(&WebGLBaseProfile::EndSample);
    Notify(&WebGLBaseProfile::OnPipelineMonitorRenderEnd);
}

void WebGLProfiles::BeginLuaSample(std::string_view name) {
    // The script call is announced ahead of its sample, and EndLuaSample likewise ends the call
    // before the sample. Samples nest, so each begin needs its matching end.
    Notify(&WebGLBaseProfile::BeginLuaCall);
    Notify(&WebGLBaseProfile::BeginSample, name);
}

void WebGLProfiles::EndLuaSample() {
    Notify(&WebGLBaseProfile::EndLuaCall);
    Notify(&WebGLBaseProfile::EndSample);
}

}  // namespace Lightfoot
