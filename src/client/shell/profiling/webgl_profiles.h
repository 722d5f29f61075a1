#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "base/errors.h"
#include "base/service_states.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// The registry of the in-game profiler, and the hooks through which every service reaches it. Outside profile mode a
/// hook costs one test. Main thread only.
class WebGLProfiles {
public:
    using Factory = std::unique_ptr<WebGLBaseProfile> (*)();

    /// The developer tools fill the table with this, and with the class's name without its namespace. A type without a
    /// factory gets a profile that records nothing.
    static void SetFactory(WebGLProfileType type, Factory factory, std::string_view className = {});

    /// Switches profile mode on, with a fresh, closed profile of every type.
    static void OpenProfile();
    static bool IsOpenProfile() { return state.isOpen; }
    static bool IsPowerProfiling();

    /// Made on first use, also outside profile mode. Services call it on every download and load, so the lookup is
    /// inline.
    static WebGLBaseProfile& GetProfile(WebGLProfileType type) {
        const auto slot = static_cast<size_t>(ToUnderlying(type));
        Require(slot < kProfileCount, "There is no profile of that type");
        WebGLBaseProfile* profile = state.profileList[slot].get();
        return profile ? *profile : CreateInSlot(type);
    }

    static void Update();

    /// Switches profile mode off and discards the profiles.
    static void OnGameStop();

    /// Tells every profile of an event: `Notify(&WebGLBaseProfile::OnUseBundle, name)`.
    template <class... Parameters, class... Arguments>
    static void Notify(void (WebGLBaseProfile::*event)(Parameters...), Arguments&&... arguments) {
        if (state.isOpen) [[unlikely]] {
            for (int slot = 0; slot < ToUnderlying(WebGLProfileType::MaxCount); ++slot) {
                (GetProfile(WebGLProfileType{slot}).*event)(arguments...);
            }
        }
    }

    // Hooks that stand for more than one event, or give theirs a name. Entering the game scene also starts the period
    // that the analysis summary measures.
    static void OnEnterGameScene();
    static void OnOtherEvent(std::string_view eventName) { Notify(&WebGLBaseProfile::AddEventName, eventName); }
    static void OnRoleLevelUp(int level);
    static void OnLoadSceneBegin(std::string_view sceneName);
    static void OnLoadSceneEnd(std::string_view sceneName) { Notify(&WebGLBaseProfile::OnLoadSceneEnd, sceneName); }
    static void OnGameUpdateBegin() { Notify(&WebGLBaseProfile::BeginSample, "GameRoot_Update"); }
    static void OnGameUpdateEnd() { Notify(&WebGLBaseProfile::EndSample); }
    static void OnLuaUpdateBegin() { BeginLuaSample("LuaLooper_Update"); }
    static void OnLuaUpdateEnd() { EndLuaSample(); }
    static void OnNetClientProcessReadBufferBegin() { BeginLuaSample("NetClient_Update"); }
    static void OnNetClientProcessReadBufferEnd() { EndLuaSample(); }
    static void OnPipelineMonitorRenderBegin();
    static void OnPipelineMonitorRenderEnd();

    // What profiles ask of the host and the scripts. The profile window installs these when it opens.
    using BatteryAsyncAction = std::function<void(std::function<void(int level)>)>;
    using GetPixelRatioAction = std::function<float()>;
    using LuaCollectgarbageAction = std::function<double(std::string_view option)>;

    static void SetSystemBatteryAsyncAction(BatteryAsyncAction action);
    static void SetPixelRatioAction(GetPixelRatioAction getter, std::function<void(float ratio)> setter);
    static void SetLuaCollectgarbageAction(LuaCollectgarbageAction action);

    /// Without an action installed the level is 0, at once, as on every host that cannot tell.
    static void GetSystemBatteryAsync(std::function<void(int level)> callback);
    static float GetPixelRatio();
    static void SetPixelRatio(float ratio);

    /// The script heap in KB. Both are 0 and do nothing while no collector is installed.
    static double GetLuaMem();
    static void SetLuaGCState(bool isRunning);

    /// The class of the type's profile with its namespace, "SrpEngine.WebGL.WebGLFpsProfile", for the summary's
    /// progress line. It names that class also while the slot holds a profile that records nothing, and is empty for a
    /// type that no class was given for.
    static std::string_view GetClassName(WebGLProfileType type);

    // What the profiles share of the report service.
    static void SetReportUrl(std::string url, std::string id);
    static const std::string& GetReportGameId();

    /// The scripts' name for this run, which begins every report's file name. The first one that is not empty stays.
    static const std::string& GetTitle();

    /// Which of the shared files are this device's. The service files every device of little memory under "IOS".
    static std::string_view GetPlatformName();

    /// "{0}" in the name stands for the title.
    static void UploadReport(std::string_view namePattern, std::string_view content, std::string_view contentType,
                             ReportCallback callback);

    /// Fetches a file that all devices share.
    static void DownloadFile(std::string_view fileName, ReportCallback callback);

private:
    static constexpr size_t kProfileCount = ToUnderlying(WebGLProfileType::MaxCount);

    static WebGLBaseProfile& CreateInSlot(WebGLProfileType type);
    static void BeginLuaSample(std::string_view name);
    static void EndLuaSample();

    /// What a stop forgets. The factories, which the developer tools register once, outlast it.
    struct State {
        bool isOpen = false;
        std::array<std::unique_ptr<WebGLBaseProfile>, kProfileCount> profileList;

        BatteryAsyncAction getBatteryAsync;
        GetPixelRatioAction getPixelRatio;
        std::function<void(float ratio)> setPixelRatio;
        LuaCollectgarbageAction luaCollectgarbage;
    };

    static bool IsStateInitial();

    static State state;
    static const ServiceStates::Entry stateEntry;
};

}  // namespace Lightfoot
