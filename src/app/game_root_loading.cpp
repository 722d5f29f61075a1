// GameRoot from its first frame to the hand-over: the loading view and the loader.

#include "app/game_root.h"
#include "base/log.h"
#include "client/devtools/profiling/profile_window.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/host/webgl_plat_setting.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/lua/webgl_lua_confuse.h"
#include "client/shell/system_infos.h"
#include "client/startup/webgl_loader.h"
#include "client/startup/webgl_loader_view.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/canvas_update_registry.h"

namespace Lightfoot {
namespace {

/// Until the player has chosen one.
constexpr int kStartLanguageType = 5;

// The device test and the host tests are alternatives. One match is enough, so a listed host
// counts even where IsMobileWeb says no.
bool UsesMobileWebContent() {
    using Agent = WebGLChannelAgent;
    return WebGLDevice::IsMobileWeb() || Agent::IsHwQuick() || Agent::IsByteGame() || Agent::IsOPPO() ||
           Agent::IsVIVO() || Agent::IsXIAOMI() || Agent::IsMgc() || Agent::IsAlipay();
}

/// A content root that the package overrides is a folder.
std::string GetOverrideUpdateUrl() {
    std::string url = WebGLChannelAgent::GetPlatSetting().overrideUpdateUrl;
    // "cdn/game" becomes "cdn/game/" and "cdn/game/" stays as it is. An empty text stays empty, so
    // that a missing override does not turn into a bare "/".
    if (!url.empty() && !url.ends_with('/')) {
        url += '/';
    }
    return url;
}

// Reads the package's settings through GetOverrideUpdateUrl, so StartupWebGLLoad calls it only
// after its HasPlatSetting check.
WebGLLoader::LoadParams MakeLoadParams() {
    return {.queryUrls = WebGLChannelAgent::GetQueryUrls(),
            .auditQueryUrl = WebGLChannelAgent::GetAuditQueryUrl(),
            .overrideUpdateUrl = GetOverrideUpdateUrl(),
            .useDxt = WebGLDevice::IsUseDXT(),
            .isMobileWeb = UsesMobileWebContent()};
}

void ApplyProfileMode() {
    const bool isOpen = WebGLChannelAgent::IsOpenProfile();
    // The value is passed on when it is false too, so these static switches keep nothing from the
    // start before a restart.
    WebGLLuaNativeDatas::SetIsOpenProfile(isOpen);
    WebGLLuaJitNativeDatas::SetIsOpenProfile(isOpen);
    WebGLLuaConfuse::SetIsOpenProfile(isOpen);
    SystemInfos::SetIsOpenProfile(isOpen);
    if (isOpen) {
        // Logged as an error because plain logs and warnings are printed only with --verbose.
        Log::Error("[WebGLLoader] 注意：当前开启了Profile模式, 可能对性能造成影响！");
    }
}

}  // namespace

std::string GameRoot::DescribeStartWait() const {
    if (!webGLLoader) {
        return "the first frame";
    }
    // Asks the steps in numeric order and names the first that has not succeeded, which hides the
    // state of those after it. Once all have succeeded, luaStateStarted tells a startup script
    // still at work from a hand-over that has not come yet.
    for (int index = 0; index < kLoadStepCount; ++index) {
        const auto step = static_cast<LoadStepType>(index);
        const LoadStepState state = webGLLoader->GetState(step);
        if (state != LoadStepState::LoadSucc) {
            return Format("the loading step {0} ({1})", step, state);
        }
    }
    return luaStateStarted ? "lib/startup.lua" : "the end of loading";
}

WebGLLoader& GameRoot::GetLoader() const {
    Require(webGLLoader != nullptr, "the root has not had its first frame");
    return *webGLLoader;
}

void GameRoot::StartupWebGLLoad() {
    WebGLLoginLog::LogStep("[GameRoot] StartupWebGLLoad");
    WebGLLanguages::SetLangTypeOnGameStart(kStartLanguageType);
    // The view comes before the first check that can fail, so that OnLoadComplete has a message
    // box to show the reason in. The language is set earlier still, because ShowLoadingView
    // applies it to the view.
    ShowLoadingView();
    if (!WebGLChannelAgent::HasPlatSetting()) {
        OnLoadComplete(false, "没有找到WebGLPlatSetting");
        return;
    }
    ReportUrl = WebGLChannelAgent::GetPlatSetting().reportUrl;
    ApplyProfileMode();
    if (WebGLChannelAgent::IsOpenProfile()) {
        // The window holds a handle instead of a bare pointer, so a call made after the root is
        // gone gives 0 and touches nothing.
        profileWindow->Open([root = Handle<GameRoot>(this)](std::string_view option) {
            return root ? root->Collectgarbage(option) : 0.0;
        });
    }
    const auto onProgress = [this](LoadStepType step, float progress) {
        // Loading goes on without a view when no template was set, so progress may have nowhere to
        // go.
        if (loaderView) {
            loaderView->OnLoadProgress(step, progress, webGLLoader->GetQueryContentTab());
        }
    };
    webGLLoader->StartLoad(MakeLoadParams(), onProgress, [this](const WebGLLoader::LoadResult& result) {
        OnLoadComplete(result.isSucc, result.failedReason);
    });
}

void GameRoot::ShowLoadingView() {
    if (!loadingPrefab) {
        return;
    }
    const Handle<GameObject> view = Instantiate(loadingPrefab, GameObject::Find("GameRoot/UILayer")->GetTransform());
    view->SetName(loadingPrefab->GetName());
    view->GetComponent<Canvas>()->SetWorldCamera(GameObject::Find("GameRoot/UICamera")->GetComponent<Camera>());
    // The view gets Restart as its callback, which is how a player can leave a failed start.
    loaderView = std::make_unique<WebGLLoaderView>(view, [this] { Restart(); });
    loaderView->ApplyLanguage();
}

void GameRoot::OnLoadComplete(bool isSucc, const std::string& failedReason) {
    if (isSucc) {
        OnGamePlay();
        return;
    }
    // A failure without a reason gets a general text, so neither the message box nor the log is
    // left blank.
    const std::string reason = failedReason.empty() ? " Lua加载不成功" : failedReason;
    // Set whether or not there is a view: a headless run polls this flag after each frame and then
    // quits with 1.
    hasStartFailed = true;
    if (loaderView) {
        loaderView->ShowMessageBox(reason);
    }
    Log::Error("【游戏启动失败】 {0}", reason);
}

void GameRoot::DestoryLoaderView() {
    if (loaderView) {
        loaderView->DestorySdkBg();
    }
    // Runs even when there was no view, since the scripts take the screen over in that case too.
    CanvasUpdateRegistry::SetIsUseRGUI(RGUIEngine::IsOpen());
}

}  // namespace Lightfoot
