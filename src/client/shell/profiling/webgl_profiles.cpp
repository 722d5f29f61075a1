#include "client/shell/profiling/webgl_profiles.h"

#include "base/state_text.h"

#include <array>

#include "base/format.h"
#include "client/devtools/profiling/webgl_generate_reports.h"
#include "client/shell/logs/webgl_login_log.h"

namespace Lightfoot {
namespace {

constexpr size_t kProfileCount = ToUnderlying(WebGLProfileType::MaxCount);

/// Has the login-step log record, and uploads it.
class WebGLLoginProfile final : public WebGLBaseProfile {
public:
    void Start() override {
        isOpen = true;
        WebGLLoginLog::Open();
    }

    void Stop(ReportCallback callback) override {
        isOpen = false;
        Report(std::move(callback));
    }

    void GenerateReport(std::string& summary, ReportCallback callback) override {
        // After a restart has discarded this profile the summary belongs to another analysis.
        Report([profile = Handle<WebGLLoginProfile>(this), &summary, callback = std::move(callback)](
                   bool success, const std::string& text) {
            if (profile) {
                summary += "\n【Login】\n待完善\n";
            }
            callback(success, text);
        });
    }

    void OnGameStop() override { WebGLLoginLog::OnGameStop(); }

private:
    static void Report(ReportCallback callback) {
        WebGLProfiles::UploadReport("{0}_login_alllog.txt", WebGLLoginLog::BuildReportText(), "application/txt",
                                    std::move(callback));
    }
};

std::array<WebGLProfiles::Factory, kProfileCount> factories;

/// The class of each slot by type; value 20 alone differs from its type's name.
constexpr std::array<std::string_view, kProfileCount> kClassNames = {
    "SrpEngine.WebGL.WebGLLuaProfile",          "SrpEngine.WebGL.WebGLFpsProfile",
    "SrpEngine.WebGL.WebGLErrorLogProfile",     "SrpEngine.WebGL.WebGLCpuProfile",
    "SrpEngine.WebGL.WebGLGLRenderInfoProfile", "SrpEngine.WebGL.WebGLMemoryProfile",
    "SrpEngine.WebGL.WebGLDownloadProfile",     "SrpEngine.WebGL.WebGLLoadProfile",
    "SrpEngine.WebGL.WebGLAssetProfile",        "SrpEngine.WebGL.WebGLGoProfile",
    "SrpEngine.WebGL.WebGLABProfile",           "SrpEngine.WebGL.WebGLLoginProfile",
    "SrpEngine.WebGL.WebGLPowerProfile",        "SrpEngine.WebGL.WebGLParticleSystemProfile",
    "SrpEngine.WebGL.WebGLSkinProfile",         "SrpEngine.WebGL.WebGLEffectProfile",
    "SrpEngine.WebGL.WebGLSceneProfile",        "SrpEngine.WebGL.WebGLUIProfile",
    "SrpEngine.WebGL.WebGLFrameDebugProfile",   "SrpEngine.WebGL.WebGLVerifyProfiles",
    "SrpEngine.WebGL.WebGLSocketProfile",       "SrpEngine.WebGL.WebGLScriptWrapProfiles",
};

std::unique_ptr<WebGLBaseProfile> CreateProfile(WebGLProfileType type) {
    if (const WebGLProfiles::Factory factory = factories.at(ToUnderlying(type))) {
        return factory();
    }
    if (type == WebGLProfileType::WebGLLoginProfile) {
        return std::make_unique<WebGLLoginProfile>();
    }
    return std::make_unique<WebGLBaseProfile>();
}

}  // namespace

WebGLProfiles::State WebGLProfiles::state;
const ServiceStates::Entry WebGLProfiles::stateEntry("WebGLProfiles", state, IsStateInitial);

bool WebGLProfiles::IsStateInitial() {
    return !state.isOpen && std::ranges::all_of(state.profileList, std::logical_not()) && !state.getBatteryAsync &&
           !state.getPixelRatio && !state.setPixelRatio && !state.luaCollectgarbage;
}

void WebGLProfiles::SetFactory(WebGLProfileType type, Factory factory) {
    factories.at(ToUnderlying(type)) = factory;
}

void WebGLProfiles::OpenProfile() {
    state.isOpen = true;
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        state.profileList[slot] = CreateProfile(static_cast<WebGLProfileType>(slot));
    }
}

bool WebGLProfiles::IsPowerProfiling() {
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
    state.isOpen = false;
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        GetProfile(static_cast<WebGLProfileType>(slot)).OnGameStop();
    }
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
    return state.luaCollectgarbage ? state.luaCollectgarbage("count") : 0.0;
}

void WebGLProfiles::SetLuaGCState(bool isRunning) {
    if (state.luaCollectgarbage) {
        state.luaCollectgarbage(isRunning ? "restart" : "stop");
    }
}

std::string_view WebGLProfiles::GetClassName(WebGLProfileType type) {
    return kClassNames.at(ToUnderlying(type));
}

void WebGLProfiles::OnRoleLevelUp(int level) {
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
    Notify(&WebGLBaseProfile::BeginSample, "QevRenderPipeline_Render");
    Notify(&WebGLBaseProfile::OnPipelineMonitorRenderBegin);
}

void WebGLProfiles::OnPipelineMonitorRenderEnd() {
    Notify(&WebGLBaseProfile::EndSample);
    Notify(&WebGLBaseProfile::OnPipelineMonitorRenderEnd);
}

void WebGLProfiles::BeginLuaSample(std::string_view name) {
    Notify(&WebGLBaseProfile::BeginLuaCall);
    Notify(&WebGLBaseProfile::BeginSample, name);
}

void WebGLProfiles::EndLuaSample() {
    Notify(&WebGLBaseProfile::EndLuaCall);
    Notify(&WebGLBaseProfile::EndSample);
}

}  // namespace Lightfoot
