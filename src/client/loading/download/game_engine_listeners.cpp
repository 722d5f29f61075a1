#include "client/loading/download/game_engine_listeners.h"

#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_disk_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/loading/memory/webgl_js_gc.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {
namespace {

using Events = WebGLGameEngineEvent;

bool isConnected = false;

void OnEnterGameScene() {
    WebGLDiskCache::OnEnterGameScene();
    WebGLJSGC::OnEnterGameScene();
    WebGLLoadUtility::CalcBackgroundLoadingPriority();
    WebGLLuaJitNativeDatas::OnEnterGameScene(Events::roleLevel);
}

void OnRoleLevelChange(int level) {
    WebGLStealDownload::OnRoleLevelChange();
    WebGLStealLoad::OnRoleLevelChange();
    WebGLDiskCache::OnRoleLevelChange();
    WebGLLoadUtility::CalcBackgroundLoadingPriority();
    WebGLLuaJitNativeDatas::OnRoleLevelChange(level);
}

/// A new role is born in a scene of its own, whose assets are worth fetching while it logs in.
void OnReqRoleLogin(int level, int prof, int sex) {
    if (WebGLBaseRes* baseRes = WebGLBundleCache::GetBaseRes(); baseRes && level <= 1) {
        baseRes->TryAddBornScenePreloadAsset(prof, sex);
    }
}

/// The buffers freed while the view was up are compacted once it is gone, when a pause is least seen.
void OnLoadingViewChange(bool isShown) {
    if (!isShown) {
        WebGLLuaNativeDatas::TryCompactionAllBuffer();
    }
}

void OnFullScreenViewChange(bool isInFullScreenView) {
    WebGLLoadUtility::SetIsUseUIHighPriority(isInFullScreenView);
    WebGLLoadUtility::CalcBackgroundLoadingPriority();
}

}  // namespace

void LoadingListeners::Connect() {
    if (std::exchange(isConnected, true)) {
        return;
    }
    Events::enteredGameScene.Add(OnEnterGameScene);
    Events::roleLevelChanged.Add(OnRoleLevelChange);
    Events::roleLoginRequested.Add(OnReqRoleLogin);
    Events::loadingViewChanged.Add(OnLoadingViewChange);
    Events::fullScreenViewChanged.Add(OnFullScreenViewChange);
}

}  // namespace Lightfoot
