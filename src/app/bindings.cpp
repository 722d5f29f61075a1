#include "app/bindings.h"

#include "app/game_root.h"
#include "app/script_call.h"
#include "base/log.h"
#include "client/assets/renderers/renderers.h"
#include "client/devtools/tools/fps_sampler.h"
#include "client/devtools/tools/show_fps.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/cache/webgl_disk_cache.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/lua/lua_bundle_loader.h"
#include "client/loading/memory/webgl_js_gc.h"
#include "client/loading/tables/string_pool.h"
#include "client/render/frame/object_names.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_game_engine_event.h"
#include "client/startup/report_mgr.h"
#include "client/startup/webgl_loader.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader.h"
#include "engine/platform/crash_reporter.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/text.h"
#include "script/script_registry.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

constexpr int kPackageVersion = 20250407;
constexpr int kDebugClientVersion = 10000;
constexpr int kScriptInterfaceVersion = 1;

/// Scripts also call these, but they have work to do only in other builds of the client.
template <class Binding>
void BindIdle(Binding binding, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        binding.Raw(name, [](ScriptStack&) { return 0; });
    }
}

/// Answers the same whether it is called on the class or on its instance.
template <auto kValue>
int Constant(ScriptStack& stack) {
    stack.Push(kValue);
    return 1;
}

void SetLuaDelayGCEnable(GameRoot& root, bool isOn) {
    if (ScriptState* state = root.GetLuaState()) {
        state->SetDelayedCollection(isOn);
    }
}

bool RequieNeedUseFullPath(GameRoot& root) {
    return !root.GetLuaLoader() || !root.GetLuaLoader()->ReadLuaFileInBundle();
}

void SetSetalDownloadSettingId(int settingId) {
    if (settingId != 0) {
        Log::Error("[注意] 当前使用了第{0}套新手，对应新手配置应确保有收集", settingId);
    }
    WebGLStealDownload::SetUseSttingId(settingId);
    WebGLStealLoad::SetUseSttingId(settingId);
}

void BindGameRoot(ScriptRegistry& registry) {
    registry.Class<GameRoot, Behaviour>("GameRoot")
        .StaticProperty("Instance", &GameRoot::GetInstance)
        .Raw("IsUseAndroid64", Constant<true>)
        .Raw("GetPackageVersion", Constant<kPackageVersion>)
        .Raw("DebugClientVersion", Constant<kDebugClientVersion>)
        .Raw("GetLuaVersoin", Constant<kScriptInterfaceVersion>)
        .Raw("GetScriptVersion", Constant<kScriptInterfaceVersion>)
        .Raw("IsReleasableCfg", Constant<false>)
        .Method("Restart", &GameRoot::Restart)
        .Method("GetFPSSampler", &GameRoot::GetFPSSampler)
        .Method("DestoryLoaderView", &GameRoot::DestoryLoaderView)
        .Method("WarmShader", &GameRoot::WarmShader)
        .Method("SetTallowUserID", [](GameRoot&, std::string userId) { CrashReporter::SetUserId(std::move(userId)); })
        .Method("GetDebugTrackback", [](GameRoot& root) { return root.GetScripts().GetDebugTrackback(); })
        .Method("RequieNeedUseFullPath", &RequieNeedUseFullPath)
        .Method("SetLuaDelayGCEnable", &SetLuaDelayGCEnable);
    BindIdle(registry.Extend<GameRoot>(),
             {"PruneLuaBundles", "GameRealExit", "StartPreloadLoginCg", "StopPreloadLoginCg", "AddLuaWarning",
              "Req360Pay", "OnLogin", "OnEnterGameScene", "OnStartRequireExtendedList", "OnExtendedListCreateSucc",
              "OnWasmSplitFetchJs", "SetIsCollectGraphicMem"});
}

/// A text about the run, asked of the class or of its instance. It is empty between two roots.
ScriptRawFunction LoaderText(std::function<std::string(WebGLLoader&)> read) {
    return [read](ScriptStack& stack) {
        const Handle<GameRoot> root = GameRoot::GetInstance();
        stack.Push(root ? read(root->GetLoader()) : std::string());
        return 1;
    };
}

using Progress = std::function<void(float)>;
using Completion = std::function<void(bool)>;

PreloadSteps& PreloadOf(GameRoot& root) {
    return root.GetLoader().GetPreloadSteps();
}

void PreDownloadLuaBundles(GameRoot& root, const ScriptRest<ScriptValue>&) {
    PreloadOf(root).AddPreloadStep(PreLoadStepType::XinshouLuaLzma);
    PreloadOf(root).AddGameBaseSteps();
    WebGLStealLoad::SetIsUseProfSexXinshou0Load(true);
}

void DownloadLuaBundles(GameRoot& root, Progress progress, Completion complete) {
    PreloadOf(root).AddGameBaseSteps();
    root.GetLoader().LoadLuaLzmaBundles({true, std::move(progress), std::move(complete)});
}

void PreDownloadGameLuaBundles(GameRoot& root, const ScriptRest<ScriptValue>&) {
    PreloadOf(root).AddPreloadStep(PreLoadStepType::GameLuaLzma);
}

void DownloadGameLuaBundles(GameRoot& root, Progress progress, Completion complete) {
    root.GetLoader().LoadLuaLzmaBundles({false, std::move(progress), std::move(complete)});
}

void PreDownloadGameScene(GameRoot& root, int sceneId, std::string_view bundleName, std::optional<std::string_view>) {
    PreloadOf(root).PreDownloadGameScene(sceneId, bundleName);
}

void RegisterGameBaseCallback(GameRoot& root, std::function<void()> callback) {
    PreloadOf(root).RegisterGameBaseLzmaLoadSuccCallback(std::move(callback));
}

void BindLoader(ScriptRegistry& registry) {
    registry.Extend<GameRoot>()
        .Raw("GetBuildVersoin", LoaderText([](WebGLLoader&) { return std::string(WebGLLoader::buildVersion); }))
        .Raw("GetAssetVersion", LoaderText(&WebGLLoader::GetAssetVersion))
        .Raw("GetUpdateUrl", LoaderText([](WebGLLoader&) { return WebGLUpdateUrl::GetUpdateUrl(); }))
        .Raw("GetQueryContent", LoaderText(&WebGLLoader::GetQueryContent))
        .Method("PreDownloadLuaBundles", PreDownloadLuaBundles)
        .Method("DownloadLuaBundles", DownloadLuaBundles)
        .Method("PreDownloadGameLuaBundles", PreDownloadGameLuaBundles)
        .Method("DownloadGameLuaBundles", DownloadGameLuaBundles)
        .Method("PreDownloadGameScene", PreDownloadGameScene)
        .Method("RegisterGameBaseLzmaLoadSuccCallback", RegisterGameBaseCallback)
        .Method("SetSmallGameLzmaName",
                [](GameRoot& root, std::string name) { PreloadOf(root).SetSmallGameLzmaName(std::move(name)); });
    registry.StaticClass("ReportMgr")
        .Static("Step", &ReportMgr::Step)
        .Static("GetDeviceID", &ReportMgr::GetDeviceID)
        .Static("GetReportPlatName", &ReportMgr::GetReportPlatName);
}

/// The overlay's switches reach it on its object; a package without the overlay ignores them.
void SwitchStatisticsOverlay(bool isShow, void (ShowFPS::*change)(bool)) {
    const Handle<GameObject> object = GameObject::Find("GameRoot/UILayer/FPSControl");
    if (const Handle<ShowFPS> overlay = object ? object->GetComponent<ShowFPS>() : nullptr) {
        (*overlay.*change)(isShow);
    }
}

void ShowWindowsDebugInfo(const std::string& text) {
    const Handle<GameObject> object = GameObject::Find("GameRoot/UILayer/WindowUser/Root/Text");
    if (const Handle<Text> label = object ? object->GetComponent<Text>() : nullptr) {
        CanvasUpdateRegistry::SetForceUpdateFlagInRGUI(true, ForceUpdateFlag::WindowUser);
        label->SetText(text);
    }
}

Handle<GameObject> CreateRectTransformGo(std::string_view name) {
    return RGUIEngine::IsOpen() ? RGUIGameObjects::CreateRectTransformNode(name)->GetGameObject()
                                : GameObject::CreateWithRect(name);
}

void SetGoName(Object& object, int nameId) {
    ObjectNames::SetObjectName(object, StringPool::IdToLuaString(nameId));
}

void MarkLogicRootTransform(const Handle<GameObject>& object, bool isLogicRoot) {
    RGUINode* node = RGUINodeTree::GetNodeInGo(object);
    if (node && isLogicRoot) {
        node->MarkLogicRootTransform();
    } else if (node) {
        node->UnmarkLogicRootTransform();
    }
}

/// Type 0 stands for all three kinds.
void SetRendererVisibleInPowerTesting(int type, bool isVisible) {
    using enum Renderers::RendererTag;
    Log::Error("[ScriptCall] SetRendererVisibleInPowerTesting: {0}, {1}", type, isVisible);
    for (const auto& [number, tag] : {std::pair(1, Scene), std::pair(2, Actor), std::pair(3, Effect)}) {
        if (type == 0 || type == number) {
            Renderers::SetForceRenderingOffInPowerTesting(tag, !isVisible);
        }
    }
}

void BindScriptCall(ScriptRegistry& registry) {
    registry.StaticClass("ScriptCall")
        .Field("updateLoopInNormalPriority", &ScriptCall::updateLoopInNormalPriority)
        .Static("SetLoadUpdateLoopInHighPriority", [](int count) { ScriptCall::updateLoopInHighPriority = count; })
        .Static("SetLoadUpdateLoopInNormalPriority", [](int count) { ScriptCall::updateLoopInNormalPriority = count; })
        .Static("CreateRectTransformGo", CreateRectTransformGo)
        .Static("MarkLogicRootTransform", MarkLogicRootTransform)
        .Static("SetIsOffLoigcInLogicRoot", &RGUINodeTree::SetIsOffLoigcInLogicRoot)
        .Static("SettMaxAsyncBudget", &RGUIGameObjects::SettMaxAsyncBudget)
        .Static("SetIsOpenDebug", &RGUIEngine::SetIsOpenDebug)
        .Static("SetTextStr", [](Text& label, int stringId) { label.SetText(StringPool::IdToLuaString(stringId)); })
        .Static("SetTextStr", [](RGUIText& label, int stringId) { label.SetText(StringPool::IdToLuaString(stringId)); })
        .Static("SetRendererVisibleInPowerTesting", SetRendererVisibleInPowerTesting)
        .Static("ShowWindowsDebugInfo", &ShowWindowsDebugInfo)
        .Static("ShowFps", [](bool isShow) { SwitchStatisticsOverlay(isShow, &ShowFPS::SetSwich); })
        .Static("ShowHeap", [](bool isShow) { SwitchStatisticsOverlay(isShow, &ShowFPS::ShowHeap); })
        .Static("SetGoName", SetGoName)
        .Static("SetIsForceAllToonEdge", &RenderPipelineUtil::SetIsForceAllToonEdge)
        .Static("SetIsUseSharedPropertyBlock", &RGUIMaterialPropertyBlocks::SetIsUseSharedProperytBlock)
        .Static("SetIsUseLuaLogLimit", &WebGLLogs::SetIsUseLogLimit)
        .Static("SetWXDiskInterval", &WebGLDiskCache::SetInterval)
        .Static("SetJsGcThreshold", &WebGLJSGC::SetGcThreshold)
        .Static("SetSetalDownloadSettingId", &SetSetalDownloadSettingId)
        .Static("IsStealLoadCollecting", [] { return false; })
        .Static("GetFrameCount", &SRPTime::GetFrameCount);
    BindIdle(registry.StaticClass("ScriptCall"),
             {"OpenShaderPrecisionOptimize", "OpenShaderCompileOptimize", "SetIsOpenDebugWeiXin"});
}

void BindGameEvents(ScriptRegistry& registry) {
    using Events = WebGLGameEngineEvent;
    registry.Enum<Events::LoginStepAction>("WebGLGameEngineEvent.LoginStepAction");
    registry.StaticClass("WebGLGameEngineEvent")
        .Field("roleLevel", &Events::roleLevel)
        .Field("roleProf", &Events::roleProf)
        .Field("roleSex", &Events::roleSex)
        .Field("isInFullScreenView", &Events::isInFullScreenView)
        .Field("loginStepAction", &Events::loginStepAction)
        .Static("OnExcute", &Events::OnExcute)
        .Static("OnSetNowRole", &Events::OnSetNowRole)
        .Static("OnReqRoleLogin", &Events::OnReqRoleLogin)
        .Static("OnRoleInfoAck", &Events::OnRoleInfoAck)
        .Static("OnRoleLevelUp", &Events::OnRoleLevelUp)
        .Static("OnOpenLoadingSceneView", &Events::OnOpenLoadingSceneView)
        .Static("OnCloseLoadingSceneView", &Events::OnCloseLoadingSceneView)
        .Static("SetIsInFullScreenView", &Events::SetIsInFullScreenView)
        .Static("OnOtherEvent", &WebGLProfiles::OnOtherEvent)
        .Static("LogStep", &Events::LogStep)
        .Static("OnGameStop", &Events::OnGameStop);
    BindIdle(registry.StaticClass("WebGLGameEngineEvent"), {"OnRequireGameLuaBegin", "OnRequireGameLuaEnd"});
}

void BindProfiles(ScriptRegistry& registry) {
    registry.StaticClass("WebGLProfiles")
        .Static("IsOpenProfile", &WebGLProfiles::IsOpenProfile)
        .Static("IsPowerProfiling", &WebGLProfiles::IsPowerProfiling);
    BindIdle(registry.StaticClass("WebGLProfileServer"), {"StartCollectFps", "StopCollectFps", "StartCollectMem",
                                                          "StopCollectMem", "StartCpuProfile", "StopCpuProfile"});
}

}  // namespace

void BindApp(ScriptRegistry& registry) {
    BindGameRoot(registry);
    BindLoader(registry);
    BindScriptCall(registry);
    BindGameEvents(registry);
    BindProfiles(registry);
}

}  // namespace Lightfoot
