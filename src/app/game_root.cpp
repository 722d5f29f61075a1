/*
 * Hosts one run of the game, from the first scene's Awake to a restart or final shutdown. Awake
 * prepares the host and publishes the root, Start hands over to Services, and CreateLoaders must
 * have made the Lua state before OnGamePlay opens it and runs the startup script. Frame and
 * application events then reach the scripts only while IsLuaStateOpening holds. Stopping has two
 * halves: StopGame sets the Lua state aside, and FinishStop completes the work once no script call
 * can still be running.
 */
#include "app/game_root.h"

#include "app/script_call.h"
#include "app/script_interface.h"
#include "app/services.h"
#include "base/activity.h"
#include "base/log.h"
#include "client/devtools/profiling/profile_window.h"
#include "client/devtools/tools/developer_tools.h"
#include "client/devtools/tools/fps_sampler.h"
#include "client/devtools/tools/show_fps.h"
#include "client/host/android/channel_agent.h"
#include "client/host/android/sdk_scheduler.h"
#include "client/host/page/webgl_touch.h"
#include "client/host/webgl_plat_setting.h"
#include "client/korbelt/click_sound.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/lua/lua_bundle_loader.h"
#include "client/render/frame/executers.h"
#include "client/render/srp_engine.h"
#include "client/rgui/controls/input/rgui_click_feedback.h"
#include "client/rgui/core/nodes/rgui_excute_event.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/scene/staged/scene_optimize.h"
#include "client/shell/io/util_vellum.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/korbelt_scheduler.h"
#include "client/shell/webgl_bridge.h"
#include "client/startup/webgl_loader.h"
#include "client/startup/webgl_loader_view.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/resources.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader.h"
#include "engine/platform/application.h"
#include "engine/platform/crash_reporter.h"
#include "engine/platform/screen.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/widgets/canvas_update_registry.h"
#include "engine/ui/widgets/override_canvases.h"
#include "script/script_exception.h"
#include "script/script_looper.h"
#include "script/script_routines.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

constexpr int kFirstSceneIndex = 0;

// The current root, set in Awake and cleared in OnDestroy. It is empty before the first Awake and
// between the roots of a restart, so callers must test it.
Handle<GameRoot> instance;

// A named function, so that InitTallowSDK can recognise it among the handlers already added.
void CountConsoleError() {
    WebGLLogs::OnVellumErrorMessageReceived();
}

// Looks up the state when called, so one registration serves successive roots. Without a root or a
// state there is nothing to forget.
void RemoveScriptObject(const void* object) {
    if (ScriptState* state = instance ? instance->GetLuaState() : nullptr) {
        state->ForgetAddress(object);
    }
}

}  // namespace

GameRoot::GameRoot() = default;
GameRoot::~GameRoot() = default;

Handle<GameRoot> GameRoot::GetInstance() {
    return instance;
}

namespace {

/// The console tools reach the game only through the root.
void ConnectDeveloperTools() {
    // These hooks find the root on each call instead of capturing it. After a restart they reach
    // the new root, and while there is none they answer false, null or zero, or do nothing.
    DeveloperGame::IsRunning = [] { return static_cast<bool>(GameRoot::GetInstance()); };
    // The actors ask too, and sit below the root.
    WebGLBridge::IsGameRootExist = DeveloperGame::IsRunning;
    DeveloperGame::GetLuaState = []() -> ScriptState* {
        const Handle<GameRoot> root = GameRoot::GetInstance();
        return root ? root->GetLuaState() : nullptr;
    };
    DeveloperGame::ExecuteGm = [](std::string_view command) {
        if (const Handle<GameRoot> root = GameRoot::GetInstance()) {
            root->GetScripts().ExecuteGm(command);
        }
    };
    ShowFPS::SetLuaMemorySource([] {
        const Handle<GameRoot> root = GameRoot::GetInstance();
        return root ? std::get<0>(root->GetScripts().GetLuaMemoryInfo()) : 0.0;
    });
}

}  // namespace

// The sampler is added on the first request and reused afterwards.
Handle<FPSSampler> GameRoot::GetFPSSampler() {
    return GetGameObject()->GetOrAddComponent<FPSSampler>();
}

void GameRoot::Awake() {
    WebGLLogs::Initialize();
    WebGLLoginLog::LogStep("[GameRoot] Awake");
    // Takes the view as it is now, so the scene builder has to set it before Awake. It is empty
    // when the package has no such window.
    profileWindow = std::make_unique<ProfileWindow>(profileViewGo);
    // Before the first call into the host, whose answer would otherwise be dropped.
    Korbelt::SdkScheduler::Instance();
    InitTallowSDK();
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    instance = this;
    ConnectDeveloperTools();
    // The root must outlive scene changes, since it owns the Lua state and the loaders.
    SceneManager::DontDestroyOnLoad(*GetGameObject());
    SRPEngine::SetIsAutoUpdate(false);
    UtilVellum::SetRoutineHost(this);
    // A restart ends at a tick of this scheduler, which ticks only once something has asked for it.
    Korbelt::Scheduler::Instance();
}

void GameRoot::InitTallowSDK() {
    const Handle<WebGLPlatSetting> setting = WebGLPlatSetting::Load();
    CrashReporter::ConfigureDefaults(Korbelt::ChannelAgent::GetChannelID().value_or(""), Application::GetVersion(), "",
                                     0);
    CrashReporter::Start(setting ? setting->values.crashReportAppId : "");
    CrashReporter::EnableExceptionHandler();
    // The handler list outlives a root, and each restart runs Awake again. Without this test, one
    // restart would make every error count twice.
    if (!CrashReporter::OnErrorHandled().Contains(CountConsoleError)) {
        CrashReporter::OnErrorHandled().Add(CountConsoleError);
    }
}

void GameRoot::Start() {
    Services::Start(*this);
}

void GameRoot::CreateLoaders() {
    luaLoader = std::make_unique<LuaBundleLoader>();
    luaState = ScriptInterface::CreateState();
    // The loader only borrows the state. StopScripts later moves the ownership, not the state
    // itself, so this address stays valid until the state is destroyed.
    luaLoader->SetLuaState(luaState.get());
    WebGLBridge::RemoveScriptObject = RemoveScriptObject;
    // The loader serves its Lua packs through the pack loader, so it is made last.
    webGLLoader = std::make_unique<WebGLLoader>(*luaLoader);
}

void GameRoot::ApplyInterfaceDefaults() const {
    // Changes the shared material in place, and leaves its present shader alone when none was
    // assigned to the root.
    const auto giveShader = [](const Handle<Material>& material, const Handle<Shader>& shader) {
        if (shader) {
            material->SetShader(shader);
        }
    };
    giveShader(CanvasMaterials::GetDefault(), defaultUIShader);
    giveShader(CanvasMaterials::GetDefaultWhite(), defaultWhiteUIShader);
    giveShader(CanvasMaterials::GetDefaultFont(), defaultWhiteUIFontShader);
    OverrideCanvases::CanvasPrefab = CanvasPrefab;
}

void GameRoot::Execute(ProcessStep step, PipelineContext&) {
    if (step == ProcessStep::MonitorRenderBegin) {
        SceneOptimizeMgr::OnPipelineMonitorRenderBegin();
    }
}

void GameRoot::Fields(FieldArchive& archive) {
    archive.Value("defaultUIShader", defaultUIShader);
    archive.Value("defaultWhiteUIShader", defaultWhiteUIShader);
    archive.Value("defaultWhiteUIFontShader", defaultWhiteUIFontShader);
    archive.Value("CanvasPrefab", CanvasPrefab);
    archive.Value("loadingPrefab", loadingPrefab);
    archive.Value("profileViewGo", profileViewGo);
}

// Warms a shader once per root, keyed by its name. A second material with the same shader does
// nothing, even if it comes with another collection.
void GameRoot::WarmShader(const Handle<ShaderVariantCollection>& collection, const Handle<Material>& material) {
    if (!collection || !material || !material->GetShader()) {
        // The two flags tell which argument was missing. If both are false, the material was there
        // but had no shader.
        Log::Error("WarmShader Fail,  {0} {1}", !collection, !material);
        return;
    }
    const Shader& shader = *material->GetShader();
    if (warmupSet.emplace(shader.GetName()).second) {
        Log::Error("WarmShader Succ {0}", shader.GetName());
        collection->WarmUpShader(shader);
    }
}

void GameRoot::OnDestroy() {
    // In a restart the next root may already have published itself; an older root must not clear
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

void GameRoot::OnGamePlay() {
    if (RGUIEngine::IsOpen()) {
        RGUIExcuteEvent::Install();
    }
    isEnterGamePlay = true;
    StartGame();
}

// Needs the state made by CreateLoaders. The library, the routines and the looper are all in place
// before the script runs, because the script may use them at once.
void GameRoot::StartGame() {
    WebGLLoginLog::LogStep("[GameRoot] StartGame Start");
    OverrideOrderGroupMgr::Instance().OnGameStartup();
    ScriptInterface::Open(*luaState);
    BindScriptRoutines(*luaState, *this);
    looper = GetGameObject()->AddComponent<ScriptLooper>();
    looper->SetState(*luaState);
    luaStateStarted = true;
    try {
        const Activity::Scope running("lib/startup.lua");
        RunStartupScript();
        // Reached whenever the script returns without throwing, even if it asked for a restart.
        hasStartSucceeded = true;
    } catch (const ScriptException& exception) {
        // Only script exceptions stop here. luaStateStarted stays true, so a failed script does
        // not by itself undo the start.
        hasStartupScriptFailed = true;
        Log::Error(Log::TracebackLine("{0}", exception.what()));
    }
    // The script may have asked for a restart, which has stopped the profiler.
    if (IsLuaStateOpening()) {
        profileWindow->StartGame(*luaState);
    }
}

// Holds no root of its own, so a click that arrives between two roots is simply ignored.
void GameRoot::PlayClickSound(std::string_view bundleName, std::string_view assetName) {
    if (instance) {
        instance->scripts.LuaPlayAudio(bundleName, assetName);
    }
}

void GameRoot::RunStartupScript() {
    WebGLLogs::Log("lib/startup lua");
    // If this throws, the rest is skipped: no script functions are fetched and the click handlers
    // stay as they were.
    luaState->DoFile("lib/startup.lua");
    WebGLLoginLog::LogStep("[GameRoot] StartGame complete");
    // The script may have asked for a restart.
    if (IsLuaStateOpening()) {
        scripts.Fetch(*luaState);
        ScriptCall::Initialize(*luaState);
        // One of the two interfaces plays the clicks: RGUI's when it is open, the library's otherwise.
        const bool rguiOpen = RGUIEngine::IsOpen();
        // Both handlers are assigned each time, so a start after a restart also clears the one
        // that an earlier run had set.
        RGUIClickSound::OnClick = rguiOpen ? PlayClickSound : nullptr;
        Korbelt::ClickSound::OnClick = rguiOpen ? nullptr : PlayClickSound;
    }
}

void GameRoot::Update() {
    Services::Update(*this);
}

// Like LateUpdate, leaves the interface alone while a restart is under way.
void GameRoot::FixedUpdate() {
    if (restartDone) {
        RGUIEngine::FixedUpdate();
    }
}

void GameRoot::LateUpdate() {
    if (restartDone) {
        RGUIEngine::LateUpdate();
        RGUIEngine::OnGameLateUpdateEnd();
    }
}

void GameRoot::UpdateScripts() {
    if (IsLuaStateOpening()) {
        // Done before the profiled span opens, so the time it takes is not counted as script
        // update.
        luaState->Collect();
        WebGLProfiles::OnLuaUpdateBegin();
        looper->Step(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime());
        WebGLProfiles::OnLuaUpdateEnd();
    }
}

void GameRoot::OnApplicationFocus(bool hasFocus) {
    // Recorded even when no scripts run, since native code can ask for it too.
    SystemInfos::SetIsInBackground(!hasFocus);
    if (IsLuaStateOpening()) {
        scripts.GameFocus(hasFocus);
    }
}

void GameRoot::OnApplicationPause(bool paused) {
    if (IsLuaStateOpening()) {
        scripts.GamePause(paused);
    }
}

void GameRoot::Restart() {
    // A request made while a restart is still under way is dropped, so the stop is not run twice.
    if (!restartDone) {
        return;
    }
    StopGame();
    // The state cannot die now, since this call may have come from it.
    Korbelt::Scheduler::Delay([root = Handle<GameRoot>(this)] {
        // The handle tests false if Shutdown destroyed the root before this tick; there is then
        // nothing left to finish or reload.
        if (root) {
            root->FinishStop();
            SceneManager::LoadScene(kFirstSceneIndex);
            if (!RGUIEngine::IsOpen()) {
                SRPEngine::StartUpEngine();
            }
        }
    });
}

// Runs both halves in one call, without Restart's delay, so it must not be called from a script:
// the state would die beneath its own caller.
void GameRoot::Shutdown() {
    if (restartDone) {
        StopGame();
    }
    FinishStop();
    DestroyImmediate(GetGameObject());
}

void GameRoot::StopGame() {
    Services::Stop(*this);
}

// The scripts hear of the stop first, while their state is still in place, and the native
// listeners after them.
void GameRoot::StopScripts() {
    if (IsLuaStateOpening()) {
        scripts.GameStop();
        StopEvent.Invoke();
    }
    // Set aside rather than destroyed, as the call may have come from this very state. luaState is
    // empty from here on, so code that may run after a restart request must check before using it.
    stoppedLuaState = std::move(luaState);
    luaStateStarted = false;
}

void GameRoot::FinishStop() {
    Services::FinishStop(*this);
}

}  // namespace Lightfoot
