#include "client/shell/webgl_game_engine_event.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/pools/webgl_asset_pools.h"
#include "client/rgui/core/rgui_engine.h"

#include "base/log.h"
#include "client/assets/warmup/shader_warmup.h"
#include "client/assets/warmup/text_warmup.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_disk_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/loading/memory/webgl_js_gc.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/net/base_net_client.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

/// Seconds before the first slice, and between slices.
constexpr float kShaderWarmupPause = 0.3f;

void SetUsesBudgets(bool value) {
    GameObjects::isUseBudgetLimit = value;
    WebGLAssetPools::isUseBudgetLimit = value;
    BaseNetClient::SetUseProcessBudgetLimit(value);
}

}  // namespace

void WebGLGameEngineEvent::OnExcute(std::string_view action) {
    Log::Info("[WebGLGameEngineEvent] OnExcute : {0}", action);
    const std::optional<LoginStepAction> step = ParseEnum<LoginStepAction>(action);
    if (!step || !action.starts_with("LoginStep_") || EnumName(*step) != action) {
        return;
    }
    loginStepAction = *step;
    if (step == LoginStepAction::LoginStep_EnterGameScene) {
        OnEnterGameScene();
    }
}

void WebGLGameEngineEvent::OnEnterGameScene() {
    WebGLLogs::OnEnterGameScene();
    WebGLDiskCache::OnEnterGameScene();
    WebGLJSGC::OnEnterGameScene();
    WebGLLoadUtility::CalcBackgroundLoadingPriority();
    ShaderWarmup::StopWarmup();
    TextWarmup::StopWarmup();
    WebGLLoginLog::TryCompleteLoginLog();
    WebGLProfiles::OnEnterGameScene();
    WebGLLuaJitNativeDatas::OnEnterGameScene(roleLevel);
}

void WebGLGameEngineEvent::OnSetNowRole(int level, int prof, int sex) {
    roleLevel = level;
    roleProf = prof;
    roleSex = sex;
}

void WebGLGameEngineEvent::OnReqRoleLogin(int level, int prof, int sex) {
    OnSetNowRole(level, prof, sex);
    Log::Info("[WebGLGameEngineEvent], OnReqRoleLogin: level={0}, prof={1}, sex={2}", level, prof, sex);
    if (WebGLBaseRes* baseRes = WebGLBundleCache::GetBaseRes(); baseRes && level <= 1) {
        baseRes->TryAddBornScenePreloadAsset(prof, sex);
    }
    ShaderWarmup::StartWarmup(kShaderWarmupPause, kShaderWarmupPause);
}

void WebGLGameEngineEvent::OnRoleInfoAck(int level) {
    roleLevel = level;
}

void WebGLGameEngineEvent::OnRoleLevelUp(int level) {
    roleLevel = level;
    WebGLStealDownload::OnRoleLevelChange();
    WebGLStealLoad::OnRoleLevelChange();
    WebGLDiskCache::OnRoleLevelChange();
    WebGLLoadUtility::CalcBackgroundLoadingPriority();
    WebGLProfiles::OnRoleLevelUp(level);
    WebGLLuaJitNativeDatas::OnRoleLevelChange(level);
}

void WebGLGameEngineEvent::OnOpenLoadingSceneView() {
    SetUsesBudgets(false);
}

void WebGLGameEngineEvent::OnCloseLoadingSceneView() {
    SetUsesBudgets(true);
    WebGLLuaNativeDatas::TryCompactionAllBuffer();
}

void WebGLGameEngineEvent::SetIsInFullScreenView(bool value) {
    if (value == isInFullScreenView) {
        return;
    }
    isInFullScreenView = value;
    WebGLLoadUtility::SetIsUseUIHighPriority(value);
    WebGLLoadUtility::CalcBackgroundLoadingPriority();
    RGUIEngine::OnSetIsInFullScreenView(value);
}

void WebGLGameEngineEvent::LogStep(std::string_view step) {
    if (WebGLLoginLog::IsRecording()) {
        WebGLLoginLog::LogStep(Format("[LuaLogStep] {0}", step));
    }
}

void WebGLGameEngineEvent::OnGameStop() {
    OnSetNowRole(kUnknown, kUnknown, kUnknown);
    isInFullScreenView = false;
    loginStepAction = LoginStepAction::None;
}

}  // namespace Lightfoot
