#include "client/shell/profiling/webgl_profiles.h"

#include <array>

#include "base/format.h"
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
        Report([&summary, callback = std::move(callback)](bool success, const std::string& text) {
            summary += "\n【Login】\n待完善\n";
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
std::array<std::unique_ptr<WebGLBaseProfile>, kProfileCount> profileList;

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

void WebGLProfiles::SetFactory(WebGLProfileType type, Factory factory) {
    factories.at(ToUnderlying(type)) = factory;
}

void WebGLProfiles::OpenProfile() {
    isOpen = true;
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        profileList[slot] = CreateProfile(static_cast<WebGLProfileType>(slot));
    }
}

bool WebGLProfiles::IsPowerProfiling() {
    return isOpen && GetProfile(WebGLProfileType::WebGLPowerProfile).IsOpen();
}

WebGLBaseProfile& WebGLProfiles::GetProfile(WebGLProfileType type) {
    std::unique_ptr<WebGLBaseProfile>& profile = profileList.at(ToUnderlying(type));
    if (!profile) {
        profile = CreateProfile(type);
    }
    return *profile;
}

void WebGLProfiles::Update() {
    Notify(&WebGLBaseProfile::Update);
}

void WebGLProfiles::OnGameStop() {
    isOpen = false;
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        GetProfile(static_cast<WebGLProfileType>(slot)).OnGameStop();
    }
    profileList = {};
}

void WebGLProfiles::OnRoleLevelUp(int level) {
    if (isOpen) {
        OnOtherEvent(Format("OnRoleLevelUp {0}", level));
    }
}

void WebGLProfiles::OnLoadSceneBegin(std::string_view sceneName) {
    if (isOpen) {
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
