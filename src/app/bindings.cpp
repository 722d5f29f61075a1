/*
 * Gives the scripts their way into the client: BindApp registers the classes, functions, fields
 * and the enum through which they reach the root, its loader, the interface, the profiles and the
 * game events. An entry either hands the call straight to a service or goes through a small
 * function here that looks up an object, turns an argument into another form or calls several
 * services. Roots and overlay objects come and go with a restart, so they are looked up at each
 * call and not kept. The registered names are what scripts call, so their spelling is part of the
 * interface.
 */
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

// The descriptions in BindGameRoot repeat the values of these three constants as text, so a change
// here has to be made there as well.
constexpr int kPackageVersion = 20250407;
constexpr int kDebugClientVersion = 10000;
// Answers both GetLuaVersoin and GetScriptVersion, which therefore cannot differ.
constexpr int kScriptInterfaceVersion = 1;

/// Scripts also call these, but they have work to do only in other builds of the client.
template <class Binding>
void BindIdle(Binding binding, std::initializer_list<std::string_view> names) {
    // The function reads nothing from the stack and returns 0 as its number of results, so a
    // script may pass what it likes and gets no value back. If a name were left out, the script
    // that calls it would stop with an error on a nil value.
    for (const std::string_view name : names) {
        binding.Raw(name, [](ScriptStack&) { return 0; })
            .Describe("kept for the scripts that call it; it has nothing to do in this build of the client.");
    }
}

/// Answers the same whether it is called on the class or on its instance.
template <auto kValue>
int Constant(ScriptStack& stack) {
    // The arguments are never looked at, so it makes no difference whether an instance comes
    // first. The type of the value follows from the template argument, true or false for a bool
    // and a number for an int, and the 1 returned is the count of values pushed.
    stack.Push(kValue);
    return 1;
}

void SetLuaDelayGCEnable(GameRoot& root, bool isOn) {
    // Without a script state the switch is dropped and not remembered, so it has to be set again
    // once there is one.
    if (ScriptState* state = root.GetLuaState()) {
        state->SetDelayedCollection(isOn);
    }
}

bool RequieNeedUseFullPath(GameRoot& root) {
    // Without a loader the answer is true, and the second call is then not reached. With a loader
    // the answer turns around what it says: reading from packs gives false.
    return !root.GetLuaLoader() || !root.GetLuaLoader()->ReadLuaFileInBundle();
}

void SetSetalDownloadSettingId(int settingId) {
    if (settingId != 0) {
        // A reminder and not a failure, since the id is set all the same. It says that this set of
        // the novice configuration is in use and that its entries should have been collected.
        Log::Error("[注意] 当前使用了第{0}套新手，对应新手配置应确保有收集", settingId);
    }
    // Both services get the same id, because one fetches packs and the other loads them from the
    // chosen set. With only one of them changed they would work from different sets.
    WebGLStealDownload::SetUseSttingId(settingId);
    WebGLStealLoad::SetUseSttingId(settingId);
}

void BindGameRoot(ScriptRegistry& registry) {
    // Each Describe belongs to the entry before it, and the first one to the class. A Raw entry
    // works on the script stack by itself and needs no instance, while a Method gets the root as
    // its first argument, which is how free functions such as SetLuaDelayGCEnable can serve as
    // methods.
    registry.Class<GameRoot, Behaviour>("GameRoot")
        .Describe("The single root of the client: start-up, the main loop and restart.")
        .StaticProperty("Instance", &GameRoot::GetInstance)
        .Describe("the live root, or nil before the first scene and for a moment during a restart.")
        .Raw("IsUseAndroid64", Constant<true>)
        .Describe("true: this client is a 64-bit build.")
        .Raw("GetPackageVersion", Constant<kPackageVersion>)
        .Describe("the version of the installed package, 20250407.")
        .Raw("DebugClientVersion", Constant<kDebugClientVersion>)
        .Describe("the client version that debug tools check against, 10000.")
        .Raw("GetLuaVersoin", Constant<kScriptInterfaceVersion>)
        .Describe("the version of the script interface, 1.")
        .Raw("GetScriptVersion", Constant<kScriptInterfaceVersion>)
        .Describe("the version of the script interface, 1.")
        .Raw("IsReleasableCfg", Constant<false>)
        .Describe("false: configuration tables are never released in this build.")
        .Method("Restart", &GameRoot::Restart)
        .Describe(
            "stops the scripts and the services now; at the next tick the script state ends and the first scene loads "
            "again. A second call meanwhile does nothing.")
        .Method("GetFPSSampler", &GameRoot::GetFPSSampler)
        .Describe("the client's frame-rate sampler, added to the root when first asked for.")
        .Method("DestoryLoaderView", &GameRoot::DestoryLoaderView)
        .Describe(
            "call it once the game has something to show: drops the host's loading background and, with RGUI on, "
            "makes engine interface wait for RGUI's update flags. The loading view itself stays until a script "
            "destroys \"GameRoot/UILayer/LoadingView\".")
        .Method("WarmShader", &GameRoot::WarmShader)
        .Describe(
            "compiles a shader variant collection's variants of the material's shader ahead of their use, once for "
            "each shader; a missing collection, material or shader is logged.")
        .Method("SetTallowUserID", [](GameRoot&, std::string userId) { CrashReporter::SetUserId(std::move(userId)); })
        .Describe("hands the player's user id to the crash reporter.")
        .Method("GetDebugTrackback", [](GameRoot& root) { return root.GetScripts().GetDebugTrackback(); })
        .Describe("what the script function GetDebugTrackback returns, or the empty string when it is missing.")
        .Method("RequieNeedUseFullPath", &RequieNeedUseFullPath)
        .Describe("true when scripts must be required by their full path, because they are not read from Lua packs.")
        .Method("SetLuaDelayGCEnable", &SetLuaDelayGCEnable)
        .Describe(
            "whether native values that the scripts released wait for the script collection step; on by default.");
    // Extend adds to the class registered above, so that scripts find these names on GameRoot
    // beside the working ones.
    BindIdle(registry.Extend<GameRoot>(),
             {"PruneLuaBundles", "GameRealExit", "StartPreloadLoginCg", "StopPreloadLoginCg", "AddLuaWarning",
              "Req360Pay", "OnLogin", "OnEnterGameScene", "OnStartRequireExtendedList", "OnExtendedListCreateSucc",
              "OnWasmSplitFetchJs", "SetIsCollectGraphicMem"});
}

/// A text about the run, asked of the class or of its instance. It is empty between two roots.
ScriptRawFunction LoaderText(std::function<std::string(WebGLLoader&)> read) {
    // The reader is captured by value, because the returned function lives on in the registry
    // after this call has ended. The root is fetched anew each time, since a restart puts another
    // one in its place.
    return [read](ScriptStack& stack) {
        const Handle<GameRoot> root = GameRoot::GetInstance();
        // A string is pushed in either case, so a script can join or compare the answer without a
        // test for nil. The reader is called only with a live root, whose loader it needs.
        stack.Push(root ? read(root->GetLoader()) : std::string());
        return 1;
    };
}

using Progress = std::function<void(float)>;
using Completion = std::function<void(bool)>;

// The preload functions below all reach the steps through the root that they were called on, so
// they work on the loader that belongs to it.
PreloadSteps& PreloadOf(GameRoot& root) {
    return root.GetLoader().GetPreloadSteps();
}

// The rest parameter takes whatever else a script passes. Callbacks among those arguments are
// never called, so a script that waits for an end has to use DownloadLuaBundles.
void PreDownloadLuaBundles(GameRoot& root, const ScriptRest<ScriptValue>&) {
    PreloadOf(root).AddPreloadStep(PreLoadStepType::XinshouLuaLzma);
    PreloadOf(root).AddGameBaseSteps();
    // Set only on this path; DownloadLuaBundles adds the same base steps but leaves this switch as
    // it is.
    WebGLStealLoad::SetIsUseProfSexXinshou0Load(true);
}

void DownloadLuaBundles(GameRoot& root, Progress progress, Completion complete) {
    // Added before the download begins, so the base packs are already in the preload by the time a
    // callback can run.
    PreloadOf(root).AddGameBaseSteps();
    // The leading true asks for the novice pack, where DownloadGameLuaBundles passes false for the
    // game's own pack. Both callbacks are moved, as nothing here uses them again.
    root.GetLoader().LoadLuaLzmaBundles({true, std::move(progress), std::move(complete)});
}

void PreDownloadGameLuaBundles(GameRoot& root, const ScriptRest<ScriptValue>&) {
    // Only this one pack is added; neither the base packs nor the novice pack come with it.
    PreloadOf(root).AddPreloadStep(PreLoadStepType::GameLuaLzma);
}

void DownloadGameLuaBundles(GameRoot& root, Progress progress, Completion complete) {
    // Unlike DownloadLuaBundles this adds no preload steps, so the base packs must have been asked
    // for by another call.
    root.GetLoader().LoadLuaLzmaBundles({false, std::move(progress), std::move(complete)});
}

// The last parameter is optional and has no name, so a script may give the scene name or leave it
// out, with the same result.
void PreDownloadGameScene(GameRoot& root, int sceneId, std::string_view bundleName, std::optional<std::string_view>) {
    PreloadOf(root).PreDownloadGameScene(sceneId, bundleName);
}

void RegisterGameBaseCallback(GameRoot& root, std::function<void()> callback) {
    // The callback can run inside this call, when the base packs are already there. A script must
    // therefore have everything that the callback uses ready before it registers.
    PreloadOf(root).RegisterGameBaseLzmaLoadSuccCallback(std::move(callback));
}

void BindLoader(ScriptRegistry& registry) {
    // The four texts go through LoaderText and not through Method, because scripts may ask the
    // class while no root exists. The build version and the update address do not depend on the
    // loader passed in, yet through the wrapper they too are empty between two roots. The query
    // answer is handed out once, so a script that needs it later has to keep it.
    registry.Extend<GameRoot>()
        .Raw("GetBuildVersoin", LoaderText([](WebGLLoader&) { return std::string(WebGLLoader::buildVersion); }))
        .Describe("the build version of the start-up loader, \"V2\"; empty between two roots.")
        .Raw("GetAssetVersion", LoaderText(&WebGLLoader::GetAssetVersion))
        .Describe("the content version from the query answer; empty between two roots.")
        .Raw("GetUpdateUrl", LoaderText([](WebGLLoader&) { return WebGLUpdateUrl::GetUpdateUrl(); }))
        .Describe("the content root that downloads use now; empty between two roots.")
        .Raw("GetQueryContent", LoaderText(&WebGLLoader::GetQueryContent))
        .Describe("the text of the query answer, handed out once: later calls give the empty string.")
        .Method("PreDownloadLuaBundles", PreDownloadLuaBundles)
        .Describe(
            "adds the novice Lua pack and the game's base packs to the background preload; the arguments are not used.")
        .Method("DownloadLuaBundles", DownloadLuaBundles)
        .Describe(
            "downloads the novice Lua pack now, with the base packs in the background, calling progress with a share 0 "
            "to 1 and then complete with whether it succeeded.")
        .Method("PreDownloadGameLuaBundles", PreDownloadGameLuaBundles)
        .Describe("adds the game's Lua pack to the background preload; the arguments are not used.")
        .Method("DownloadGameLuaBundles", DownloadGameLuaBundles)
        .Describe(
            "downloads the game's Lua pack now, calling progress with a share 0 to 1 and then complete with whether it "
            "succeeded.")
        .Method("PreDownloadGameScene", PreDownloadGameScene)
        .Describe(
            "adds a scene, by id and bundle name, to the background preload; scene 201 brings the novice scene's "
            "packs. The scene name is not used.")
        .Method("RegisterGameBaseLzmaLoadSuccCallback", RegisterGameBaseCallback)
        .Describe("calls a function once when the game's base packs are loaded, or at once when they are.")
        .Method("SetSmallGameLzmaName",
                [](GameRoot& root, std::string name) { PreloadOf(root).SetSmallGameLzmaName(std::move(name)); })
        .Describe("names the pack of the small game that the base preload fetches.");
    // Bound without instances, so scripts can report a step whether or not there is a root.
    registry.StaticClass("ReportMgr")
        .Describe("Step reports to the report server that the query answer names, for watching how far clients get.")
        .Static("Step", &ReportMgr::Step)
        .Describe("posts a report of a step id; without a report address it logs and sends nothing. No answer is read.")
        .Static("GetDeviceID", &ReportMgr::GetDeviceID)
        .Describe("the device id that the host gives, or the empty string.")
        .Static("GetReportPlatName", &ReportMgr::GetReportPlatName)
        .Describe("the platform name in reports, \"android_app\".");
}

/// The overlay's switches reach it on its object; a package without the overlay ignores them.
void SwitchStatisticsOverlay(bool isShow, void (ShowFPS::*change)(bool)) {
    // Looked up by path at each call, so that no handle to an overlay of an earlier scene is kept.
    const Handle<GameObject> object = GameObject::Find("GameRoot/UILayer/FPSControl");
    // A missing object and an object without the component both end in a null overlay, and then
    // nothing is called. The member pointer lets ShowFps and ShowHeap share this one lookup.
    if (const Handle<ShowFPS> overlay = object ? object->GetComponent<ShowFPS>() : nullptr) {
        (*overlay.*change)(isShow);
    }
}

void ShowWindowsDebugInfo(const std::string& text) {
    const Handle<GameObject> object = GameObject::Find("GameRoot/UILayer/WindowUser/Root/Text");
    if (const Handle<Text> label = object ? object->GetComponent<Text>() : nullptr) {
        // With RGUI on, engine interface waits for update flags, so the flag goes up before the
        // text is changed. Without it the label could go on showing the old text.
        CanvasUpdateRegistry::SetForceUpdateFlagInRGUI(true, ForceUpdateFlag::WindowUser);
        label->SetText(text);
    }
}

Handle<GameObject> CreateRectTransformGo(std::string_view name) {
    // Either way the script gets an engine object with a rect transform. Only the one made through
    // RGUI has a node, which MarkLogicRootTransform needs in order to do anything.
    return RGUIEngine::IsOpen() ? RGUIGameObjects::CreateRectTransformNode(name)->GetGameObject()
                                : GameObject::CreateWithRect(name);
}

void SetGoName(Object& object, int nameId) {
    // Scripts hand over an id and no text, so the name has to be in the string pool. The first
    // parameter is any engine object, not only a scene object.
    ObjectNames::SetObjectName(object, StringPool::IdToLuaString(nameId));
}

void MarkLogicRootTransform(const Handle<GameObject>& object, bool isLogicRoot) {
    RGUINode* node = RGUINodeTree::GetNodeInGo(object);
    // Both branches test the node, so with a null one neither runs, whatever the flag says. The
    // same call with true and then false brings a node back to unmarked.
    if (node && isLogicRoot) {
        node->MarkLogicRootTransform();
    } else if (node) {
        node->UnmarkLogicRootTransform();
    }
}

/// Type 0 stands for all three kinds.
void SetRendererVisibleInPowerTesting(int type, bool isVisible) {
    using enum Renderers::RendererTag;
    // Logs the arguments as the script gave them, before the visibility is turned around below.
    Log::Error("[ScriptCall] SetRendererVisibleInPowerTesting: {0}, {1}", type, isVisible);
    // The numbers that scripts use are tied to the tags here and do not depend on the values of
    // the enum. Type 2 matches only Actor and type 0 takes all three turns, while a type such as 7
    // matches none and leaves only the line in the log.
    for (const auto& [number, tag] : {std::pair(1, Scene), std::pair(2, Actor), std::pair(3, Effect)}) {
        if (type == 0 || type == number) {
            // The service asks whether rendering is forced off, the opposite of visible: hiding
            // passes true, and showing passes false.
            Renderers::SetForceRenderingOffInPowerTesting(tag, !isVisible);
        }
    }
}

void BindScriptCall(ScriptRegistry& registry) {
    // The normal-priority count is bound both as a field and through a setter, and the two write
    // the same static. SetTextStr stands twice under one name, for a Text and for an RGUIText, so
    // the first argument decides which one runs, and the one description serves both. The two
    // overlay switches are wrapped in lambdas, because SwitchStatisticsOverlay also needs to be
    // told which member to call.
    registry.StaticClass("ScriptCall")
        .Describe("Switches and shortcuts of the engine that scripts call.")
        .Field("updateLoopInNormalPriority", &ScriptCall::updateLoopInNormalPriority)
        .Describe(
            "the loading passes a frame while no full-screen view is open, 1 by default; 0 or less skips loading.")
        .Static("SetLoadUpdateLoopInHighPriority", [](int count) { ScriptCall::updateLoopInHighPriority = count; })
        .Describe("sets the loading passes a frame while a full-screen view is open, 2 by default.")
        .Static("SetLoadUpdateLoopInNormalPriority", [](int count) { ScriptCall::updateLoopInNormalPriority = count; })
        .Describe("sets the loading passes a frame while no full-screen view is open, 1 by default.")
        .Static("CreateRectTransformGo", CreateRectTransformGo)
        .Describe("a new root object with a rect transform and the given name, made as an RGUI node when RGUI is on.")
        .Static("MarkLogicRootTransform", MarkLogicRootTransform)
        .Describe(
            "marks an RGUI object as a logic root, or with false unmarks it; an object without an RGUI node is left "
            "alone.")
        .Static("SetIsOffLoigcInLogicRoot", &RGUINodeTree::SetIsOffLoigcInLogicRoot)
        .Describe(
            "switches the interface logic beneath a logic root off (true) or back on, so that hidden interface does no "
            "layout work.")
        .Static("SettMaxAsyncBudget", &RGUIGameObjects::SettMaxAsyncBudget)
        .Describe("the new objects and nodes that one frame may make; values below 1 are ignored.")
        .Static("SetIsOpenDebug", &RGUIEngine::SetIsOpenDebug)
        .Describe(
            "switches RGUI's consistency checks on or off; a restart keeps the switch until RGUI's settings decide it.")
        .Static("SetTextStr", [](Text& label, int stringId) { label.SetText(StringPool::IdToLuaString(stringId)); })
        .Describe("sets a text's or an RGUI text's text to the string of an id of the string pool.")
        .Static("SetTextStr", [](RGUIText& label, int stringId) { label.SetText(StringPool::IdToLuaString(stringId)); })
        .Static("SetRendererVisibleInPowerTesting", SetRendererVisibleInPowerTesting)
        .Describe(
            "for power tests, shows or hides every renderer of a kind: 1 scene, 2 actors, 3 effects, 0 all three; logs "
            "the call.")
        .Static("ShowWindowsDebugInfo", &ShowWindowsDebugInfo)
        .Describe("shows a text on the debug label at \"GameRoot/UILayer/WindowUser/Root/Text\", if there is one.")
        .Static("ShowFps", [](bool isShow) { SwitchStatisticsOverlay(isShow, &ShowFPS::SetSwich); })
        .Describe("shows or hides the frame-rate overlay, if the package has one.")
        .Static("ShowHeap", [](bool isShow) { SwitchStatisticsOverlay(isShow, &ShowFPS::ShowHeap); })
        .Describe("shows or hides the memory figure of the frame-rate overlay.")
        .Static("SetGoName", SetGoName)
        .Describe("names an object by an id of the string pool.")
        .Static("SetIsForceAllToonEdge", &RenderPipelineUtil::SetIsForceAllToonEdge)
        .Describe("whether every renderer with an edge pass is outlined, not only those of the ToonEdge layer.")
        .Static("SetIsUseSharedPropertyBlock", &RGUIMaterialPropertyBlocks::SetIsUseSharedProperytBlock)
        .Describe("whether RGUI renderers share material property blocks; on by default, and kept across a restart.")
        .Static("SetIsUseLuaLogLimit", &WebGLLogs::SetIsUseLogLimit)
        .Describe("whether repeated log messages are counted and limited.")
        .Static("SetWXDiskInterval", &WebGLDiskCache::SetInterval)
        .Describe(
            "how the disk cache writes: every interval seconds (0 hands the setting to the host at once), keeping a "
            "number of files and writing at most a count a frame.")
        .Static("SetJsGcThreshold", &WebGLJSGC::SetGcThreshold)
        .Describe(
            "the memory in bytes and the interval in seconds at which the host's garbage collection is triggered.")
        .Static("SetSetalDownloadSettingId", &SetSetalDownloadSettingId)
        .Describe(
            "chooses the set of novice downloads that background loading fetches; a set other than 0 logs a reminder.")
        .Static("IsStealLoadCollecting", [] { return false; })
        .Describe("false: this build never collects background-load lists.")
        .Static("GetFrameCount", &SRPTime::GetFrameCount)
        .Describe("the number of frames that the client has run.");
    // Asks for the class by the same name as above, so StaticClass has to hand back that class and
    // not begin an empty one; otherwise the entries bound above would be lost to scripts.
    BindIdle(registry.StaticClass("ScriptCall"),
             {"OpenShaderPrecisionOptimize", "OpenShaderCompileOptimize", "SetIsOpenDebugWeiXin"});
}

void BindGameEvents(ScriptRegistry& registry) {
    using Events = WebGLGameEngineEvent;
    // The enum comes first, so that it is registered by the time the loginStepAction field of that
    // type is bound.
    registry.Enum<Events::LoginStepAction>("WebGLGameEngineEvent.LoginStepAction")
        .Describe("How far the login has got, from None to LoginStep_EnterGameScene.");
    // A field gives just the stored value, whereas the functions also tell the services that
    // depend on it, so changes are reported through the functions. The two loading view calls
    // belong together: if the closing one is left out, object creation and network delivery go on
    // without their budgets. OnOtherEvent stands here among the reports, but goes straight to the
    // profiles.
    registry.StaticClass("WebGLGameEngineEvent")
        .Describe(
            "Where the scripts report where the player is in the game, for the services whose downloads, caches and "
            "budgets depend on it.")
        .Field("roleLevel", &Events::roleLevel)
        .Describe("the level of the player's role, -1 until reported.")
        .Field("roleProf", &Events::roleProf)
        .Describe("the profession of the player's role, -1 until reported.")
        .Field("roleSex", &Events::roleSex)
        .Describe("the sex of the player's role, -1 until reported.")
        .Field("isInFullScreenView", &Events::isInFullScreenView)
        .Describe("whether a full-screen view is open, as last reported.")
        .Field("loginStepAction", &Events::loginStepAction)
        .Describe("the login step last reported.")
        .Static("OnExcute", &Events::OnExcute)
        .Describe(
            "reports a login step by name, such as \"LoginStep_EnterGameScene\", which also tells the services that "
            "the game has begun; any other text is only logged.")
        .Static("OnSetNowRole", &Events::OnSetNowRole)
        .Describe("reports the level, profession and sex of the role chosen.")
        .Static("OnReqRoleLogin", &Events::OnReqRoleLogin)
        .Describe(
            "reports the role that logs in by level, profession and sex; starts the shader warm-up, and for a new role "
            "the preload of its birth scene.")
        .Static("OnRoleInfoAck", &Events::OnRoleInfoAck)
        .Describe("reports the role's level as the server confirmed it.")
        .Static("OnRoleLevelUp", &Events::OnRoleLevelUp)
        .Describe("reports the role's new level, on which background downloads and caches depend.")
        .Static("OnOpenLoadingSceneView", &Events::OnOpenLoadingSceneView)
        .Describe(
            "reports that a loading view covers the screen: object creation, asset loads and network delivery run "
            "without their per-frame budgets. A restart gives asset loads theirs back; the other two wait for the "
            "view to be reported gone.")
        .Static("OnCloseLoadingSceneView", &Events::OnCloseLoadingSceneView)
        .Describe("reports that the loading view is gone: the budgets hold again and the Lua packs are compacted.")
        .Static("SetIsInFullScreenView", &Events::SetIsInFullScreenView)
        .Describe(
            "reports whether a full-screen view is open, which gives interface loads the high priority and switches "
            "off the logic of the interface beneath.")
        .Static("OnOtherEvent", &WebGLProfiles::OnOtherEvent)
        .Describe("notes a named event in the open profiles.")
        .Static("LogStep", &Events::LogStep)
        .Describe("adds a step to the login-step log, while that log is open.")
        .Static("OnGameStop", &Events::OnGameStop)
        .Describe("puts the reported values back to their first ones; the restart calls it too.");
    // These two names take no part in the reports above: they change no stored value and tell no
    // service.
    BindIdle(registry.StaticClass("WebGLGameEngineEvent"), {"OnRequireGameLuaBegin", "OnRequireGameLuaEnd"});
}

void BindProfiles(ScriptRegistry& registry) {
    // Both entries are questions without side effects, so a script can ask before it prepares
    // anything for a profile.
    registry.StaticClass("WebGLProfiles")
        .Describe("The client's profiling, which is idle unless profile mode is on.")
        .Static("IsOpenProfile", &WebGLProfiles::IsOpenProfile)
        .Describe("whether profile mode is on.")
        .Static("IsPowerProfiling", &WebGLProfiles::IsPowerProfiling)
        .Describe("whether the power profile is being recorded.");
    // Here the idle names are the whole class, so the description is attached to the class before
    // BindIdle gets it; BindIdle itself describes only the names that it adds.
    BindIdle(
        registry.StaticClass("WebGLProfileServer")
            .Describe("The calls of a profile server that other builds of the client answer; here each does nothing."),
        {"StartCollectFps", "StopCollectFps", "StartCollectMem", "StopCollectMem", "StartCpuProfile",
         "StopCpuProfile"});
}

}  // namespace

// Fills the registry with all the groups above. BindGameRoot goes first, because it registers
// GameRoot with its base class and BindLoader then extends it. The last three do not touch that
// class, so their place after it is free. A new group of bindings has to be called from here, or
// scripts will not see it.
void BindApp(ScriptRegistry& registry) {
    BindGameRoot(registry);
    BindLoader(registry);
    BindScriptCall(registry);
    BindGameEvents(registry);
    BindProfiles(registry);
}

}  // namespace Lightfoot
