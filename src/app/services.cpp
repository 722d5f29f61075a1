#include "app/services.h"

#include "app/game_root.h"
#include "app/root_host.h"
#include "app/script_call.h"
#include "base/activity.h"
#include "client/actors/movement/actor_qing_gong.h"
#include "client/actors/render/effect_behaviours.h"
#include "client/actors/skin/change_skin.h"
#include "client/assets/attach/image_attach.h"
#include "client/assets/attach/raw_image_attach.h"
#include "client/assets/attach/sprite_atlas_pools.h"
#include "client/assets/lods/ui_lods.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/materials/material_pools.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/packages/load_packages.h"
#include "client/assets/renderers/main_camera_cull_ui.h"
#include "client/assets/renderers/material_property_blocks.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/assets/renderers/renderers.h"
#include "client/assets/requests/webgl_pre_load.h"
#include "client/assets/scenes/scene_loads.h"
#include "client/assets/scenes/scene_mesh_pools.h"
#include "client/assets/typed/animation_pools.h"
#include "client/assets/typed/bake_mesh_pools.h"
#include "client/assets/typed/mesh_pools.h"
#include "client/assets/typed/prefab_pools.h"
#include "client/assets/typed/skeleton_data_asset_pools.h"
#include "client/assets/typed/sprite_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/assets/warmup/shader_warmup.h"
#include "client/assets/warmup/text_warmup.h"
#include "client/devtools/profiling/profile_window.h"
#include "client/host/page/js_to_vellum.h"
#include "client/host/page/webgl_touch.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/host/webgl_plat_setting.h"
#include "client/host/webgl_player_prefs.h"
#include "client/loading/bundles/native_data_bundles.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/encrypt_mgr.h"
#include "client/loading/cache/webgl_disk_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/lua/lua_bundle_loader.h"
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/loading/memory/webgl_js_gc.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/memory/webgl_shared_buffers.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/net/base_net_client.h"
#include "client/render/frame/executers.h"
#include "client/render/srp_engine.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"
#include "client/rgui/scene/animation/rchange_skin_bone.h"
#include "client/scene/quality/webgl_actors.h"
#include "client/scene/rscene_engine.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"
#include "client/startup/audio/audio_back_ends.h"
#include "client/startup/bridge/webgl_bridge_builder.h"
#include "client/startup/webgl_loader.h"
#include "client/widgets/controls/screen_adapters.h"
#include "client/widgets/emoji/emoji_texts.h"
#include "client/widgets/node_prefab_list.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/widgets/canvas_update_registry.h"
#include "script/script_looper.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

std::function<void(std::string_view)> stepListener;

/// Each step runs under its name, so that a start or a stop that hangs says where.
template <class Steps>
void Run(const Steps& steps, GameRoot& root) {
    for (const auto& step : steps) {
        if (stepListener) {
            stepListener(step.name);
        }
        const Activity::Scope running(step.name);
        step.run(root);
    }
}

/// The stored setting forces RGUI off with 0 and on with 1. Any other value leaves it to the package.
bool ShouldUseRGUI() {
    constexpr int kUndecided = 2;
    const int stored = WebGLPlayerPrefs::GetInt("open_rgui", kUndecided);
    if (stored == 0 || stored == 1) {
        return stored == 1;
    }
    return SystemInfos::GetIsAssetBundle() && WebGLChannelAgent::GetPlatSetting().isUseRGUI;
}

/// A game connection's queues are bounded by the package, at least one MiB each.
void ApplyNetQueueBounds() {
    constexpr int kMiBShift = 20;
    const PlatformValues& values = WebGLChannelAgent::GetPlatSetting();
    BaseNetClient::SetQueueBounds({.maxUnreadBytes = size_t(std::max(values.maxNetUnreadMiB, 1)) << kMiBShift,
                                   .maxUnsentBytes = size_t(std::max(values.maxNetUnsentMiB, 1)) << kMiBShift});
}

/// Net messages, too, are processed without their per-frame budget while a loading view covers the screen. The
/// listener stays for the process, so only the first start subscribes it.
void ConnectNetBudgetToLoadingView() {
    static bool isConnected = false;
    if (!std::exchange(isConnected, true)) {
        WebGLGameEngineEvent::loadingViewChanged.Add(
            [](bool isShown) { BaseNetClient::SetUseProcessBudgetLimit(!isShown); });
    }
}

/// No delete-cached-file action is installed: this host keeps no download cache of its own, so deleting would do
/// nothing, and without the action a download that failed to open is fetched again past any cache on the way.
void WireLoadingToHost() {
    WebGLLoadUtility::SetWebGlLoadInterface(&RootHost::Get());
    WebGLDiskCache::setDiskCacheMode = WebGLChannelAgent::SetDiskCacheMode;
}

void StartHostCollection() {
    if (WebGLChannelAgent::IsWeb() || WebGLChannelAgent::IsAlipay() || WebGLChannelAgent::IsMgc()) {
        // The two functions are the page's, and this build has no page.
        WebGLJSGC::Initialize([] {}, [](int) {});
    }
}

// The groups of a frame, each in its order. The frame table below runs them between the root's own steps.

void UpdateBeforeScripts() {
    WebGLLogs::Update();
    WebGLProfiles::OnGameUpdateBegin();
    RGUIEngine::OnGameUpdateStart();
    SRPEngine::ExecuteUpdate();
}

void UpdateAfterScripts() {
    MaterialMgr::Update();
    WebGLMemory::Update();
    AudioBackEnds::Update();
    WebGLUpdateUrl::Update();
    WebGLJSGC::Update();
    RChangeSkinBones::Update();
    ChangeSkinBones::Upate();
    WebGLActors::Update();
    MaterialPropertyBlocks::Update();
    UILods::Update();
    WebGLLzmaBundles::Update();
}

/// The typed pools take their time in another order than the one in which they start.
void UpdateTypedPools() {
    AnimationClipPools::Update();
    AvatarPools::Update();
    MaterialPools::Update();
    MeshPools::Update();
    BakeMeshPools::Update();
    SceneMeshPools::Update();
    SpritePools::Update();
    SpriteAtlasPools::Update();
    SkeletonDataAssetPools::Update();
    TexturePools::Update();
    PrefabPools::Update();
}

/// One pass of the loading services, of which a frame has as many as the scripts ask for. The loader's own step
/// follows each.
void UpdateLoadingPass(GameRoot& root) {
    WebGLAssetPools::ClearInEveryFrame();
    WebGLPreLoad::Update();
    AssetLoadPools::Update();
    GameObjects::Update();
    TextWarmup::Update();
    ShaderWarmup::Update();
    WebGLBundleCache::Update();
    SceneLoads::Update();
    WebGLSharedBuffers::Update();
    ImageAttachs.Update();
    RawImageAttachs.Update();
    RGUIEngine::UpdateLoad();
    UpdateTypedPools();
    root.GetLoader().Update();
}

/// More passes while a full-screen view is open, none when the scripts ask for none.
int CountLoadingPasses() {
    return WebGLLoadUtility::isUseUIHighPriority ? ScriptCall::updateLoopInHighPriority
                                                 : ScriptCall::updateLoopInNormalPriority;
}

void UpdateAfterLoading() {
    RGUIEngine::Update();
    RSceneEngine::Update();
    WebGLLuaNativeDatas::Update();
    WebGLLuaJitNativeDatas::Update();
    RGUIEngine::OnGameUpdateEnd();
    WebGLProfiles::OnGameUpdateEnd();
}

}  // namespace

/// One step of an order: a service's start, update or stop, or one of the root's own steps between them. The name is
/// what a frame that never ends reports as still running, and what the orders' tests compare.
struct Services::Step {
    std::string_view name;
    void (*run)(GameRoot& root);
};

// The root's first frame. The services that start here keep to this order on every start, a restart's included.
const Services::Step Services::kStartOrder[] = {
    {"GameRoot: the login step", [](GameRoot&) { WebGLLoginLog::LogStep("[GameRoot] Start"); }},
    {"SystemInfos: asset-bundle mode", [](GameRoot&) { SystemInfos::SetIsAssetBundle(true); }},
    // RGUI draws with the same default materials and canvas template.
    {"GameRoot: the interface's defaults", [](GameRoot& root) { root.ApplyInterfaceDefaults(); }},
    {"WebGLPlayerPrefs", [](GameRoot&) { WebGLPlayerPrefs::Initialize(); }},
    {"WebGLChannelAgent", [](GameRoot&) { WebGLChannelAgent::Initialize(); }},
    {"WebGLDevice", [](GameRoot&) { WebGLDevice::Initialize(); }},
    // After a restart with RGUI on, the render engine has been left stopped until now.
    {"SRPEngine",
     [](GameRoot&) {
         if (RGUIEngine::IsOpen()) {
             SRPEngine::StartUpEngine();
         }
     }},
    {"RGUIEngine", [](GameRoot&) { RGUIEngine::Initialize(ShouldUseRGUI()); }},
    {"Executers", [](GameRoot& root) { Executers::AddExecuter(root, true); }},
    {"SystemInfos: debug mode and host",
     [](GameRoot&) {
         SystemInfos::SetIsDebugMode(WebGLChannelAgent::GetPlatSetting().isDebug);
         SystemInfos::SetIsIosWeb(WebGLDevice::IsIosWeb());
     }},
    {"WebGLBridgeBuilder", [](GameRoot&) { WebGLBridgeBuilder::Initialize(); }},
    {"UIModule", [](GameRoot&) { UIModule::Configure(WebGLDevice::IsLowMem(), SystemInfos::GetIsAssetBundle()); }},
    {"WebGLMemory", [](GameRoot&) { WebGLMemory::Initialize(); }},
    {"WebGLLanguages",
     [](GameRoot&) {
         WebGLLanguages::Initialize(SystemInfos::GetIsAssetBundle() &&
                                    WebGLChannelAgent::GetPlatSetting().isUseLanguage);
     }},
    {"WebGLLzmaBundles", [](GameRoot&) { WebGLLzmaBundles::Initialize(); }},
    {"WebGLBundleCache", [](GameRoot&) { WebGLBundleCache::Initialize(); }},
    {"BaseNetClient: the loading view's budget", [](GameRoot&) { ConnectNetBudgetToLoadingView(); }},
    {"AssetLoadPools", [](GameRoot&) { AssetLoadPools::Initialize(); }},
    {"AnimationClipPools", [](GameRoot&) { AnimationClipPools::Initialize(); }},
    {"AvatarPools", [](GameRoot&) { AvatarPools::Initialize(); }},
    {"SkeletonDataAssetPools", [](GameRoot&) { SkeletonDataAssetPools::Initialize(); }},
    {"TexturePools", [](GameRoot&) { TexturePools::Initialize(); }},
    {"SpriteAtlasPools", [](GameRoot&) { SpriteAtlasPools::Initialize(); }},
    {"SpritePools", [](GameRoot&) { SpritePools::Initialize(); }},
    {"MaterialPools", [](GameRoot&) { MaterialPools::Initialize(); }},
    {"MeshPools", [](GameRoot&) { MeshPools::Initialize(); }},
    {"BakeMeshPools", [](GameRoot&) { BakeMeshPools::Initialize(); }},
    {"SceneMeshPools", [](GameRoot&) { SceneMeshPools::Initialize(); }},
    {"PrefabPools", [](GameRoot&) { PrefabPools::Initialize(); }},
    {"GameObjects", [](GameRoot&) { GameObjects::Initialize(); }},
    {"SceneLoads", [](GameRoot&) { SceneLoads::Initialize(); }},
    {"WebGLPreLoad", [](GameRoot&) { WebGLPreLoad::Initialize(); }},
    {"AudioBackEnds", [](GameRoot&) { AudioBackEnds::Initialize(); }},
    {"MainCamerCullUIs", [](GameRoot&) { MainCamerCullUIs::Initialize(); }},
    {"RSceneEngine", [](GameRoot&) { RSceneEngine::Initialize(); }},
    {"WebGLLuaNativeDatas", [](GameRoot&) { WebGLLuaNativeDatas::Initialize(); }},
    {"WebGLLuaJitNativeDatas", [](GameRoot&) { WebGLLuaJitNativeDatas::Initialize(); }},
    {"WebGLDiskCache", [](GameRoot&) { WebGLDiskCache::Initialize(WebGLDevice::IsAndroidWx()); }},
    {"EmojiTexts", [](GameRoot&) { EmojiTexts::Initialize(); }},
    {"JsToVellum", [](GameRoot&) { JsToVellum::Initialize(); }},
    {"WebGLLoadUtility: the host", [](GameRoot&) { WireLoadingToHost(); }},
    {"WebGLJSGC", [](GameRoot&) { StartHostCollection(); }},
    {"EncryptMgr", [](GameRoot&) { EncryptMgr::InitEncryptKey(WebGLChannelAgent::GetPlatSetting().encryptKey); }},
    {"BaseNetClient: queue bounds", [](GameRoot&) { ApplyNetQueueBounds(); }},
    {"GameRoot: the loaders and the Lua state", [](GameRoot& root) { root.CreateLoaders(); }},
    {"WebGLTouch", [](GameRoot&) { WebGLTouch::Initialize(); }},
    {"GameRoot: loading", [](GameRoot& root) { root.StartupWebGLLoad(); }},
};

// A frame. Each group is named for what a frame that never ends reports as still running.
const Services::Step Services::kFrameOrder[] = {
    {"the services' update before the scripts", [](GameRoot&) { UpdateBeforeScripts(); }},
    {"the scripts' update", [](GameRoot& root) { root.UpdateScripts(); }},
    {"the services' update after the scripts", [](GameRoot&) { UpdateAfterScripts(); }},
    {"the loading's update",
     [](GameRoot& root) {
         const int passCount = CountLoadingPasses();
         for (int pass = 0; pass < passCount && root.restartDone; ++pass) {
             UpdateLoadingPass(root);
         }
     }},
    {"the profile window's update", [](GameRoot& root) { root.GetProfileWindow().Update(); }},
    {"the services' update after loading", [](GameRoot&) { UpdateAfterLoading(); }},
};

// The first half of a restart: the root lets go of the frame and the scripts, then every service stops.
const Services::Step Services::kStopOrder[] = {
    {"CanvasUpdateRegistry", [](GameRoot&) { CanvasUpdateRegistry::SetIsUseRGUI(false); }},
    {"GameRoot: the restart begins", [](GameRoot& root) { root.restartDone = false; }},
    {"Executers", [](GameRoot& root) { Executers::RemoveExectuter(root); }},
    {"SRPEngine: unused assets", [](GameRoot&) { SRPEngine::UnloadAllAssets(); }},
    // The scripts stop without their packs. The loader is kept, since the restart may come from a script that it is
    // running.
    {"LuaBundleLoader",
     [](GameRoot& root) {
         if (root.luaLoader) {
             root.luaLoader->Dispose();
         }
     }},
    {"WebGLLoader",
     [](GameRoot& root) {
         if (root.webGLLoader) {
             root.webGLLoader->StopLoad();
         }
     }},
    {"GameRoot: the scripts' stop", [](GameRoot& root) { root.StopScripts(); }},
    // Nothing that was under way may call the scripts between now and the state's end.
    {"GameRoot: routines", [](GameRoot& root) { root.StopAllRoutines(); }},
    {"Tweens", [](GameRoot&) { Tweens::KillAll(); }},
    // The scenes give their assets back, so they go while the pools are still there.
    {"RSceneEngine", [](GameRoot&) { RSceneEngine::OnGameStop(); }},
    {"WebGLLanguages", [](GameRoot&) { WebGLLanguages::OnGameStop(); }},
    {"OverrideOrderGroupMgr", [](GameRoot&) { OverrideOrderGroupMgr::Instance().OnGameStop(); }},
    {"MaterialMgr", [](GameRoot&) { MaterialMgr::OnGameStop(); }},
    {"EffectOrderGroup", [](GameRoot&) { EffectOrderGroup::OnGameStop(); }},
    {"RChangeSkinBones", [](GameRoot&) { RChangeSkinBones::OnGameStop(); }},
    {"ChangeSkinBones", [](GameRoot&) { ChangeSkinBones::OnGameStop(); }},
    {"UILods", [](GameRoot&) { UILods::OnGameStop(); }},
    {"LoadPackages", [](GameRoot&) { LoadPackages::OnGameStop(); }},
    {"MaterialDatas", [](GameRoot&) { MaterialDatas::OnGameStop(); }},
    {"EmojiTexts", [](GameRoot&) { EmojiTexts::OnGameStop(); }},
    {"ImageAttachs", [](GameRoot&) { ImageAttachs.OnGameStop(); }},
    {"RawImageAttachs", [](GameRoot&) { RawImageAttachs.OnGameStop(); }},
    {"AudioBackEnds", [](GameRoot&) { AudioBackEnds::OnGameStop(); }},
    {"WebGLUpdateUrl", [](GameRoot&) { WebGLUpdateUrl::OnGameStop(); }},
    {"WebGLDevice", [](GameRoot&) { WebGLDevice::OnGameStop(); }},
    {"SceneLoads", [](GameRoot&) { SceneLoads::OnGameStop(); }},
    {"WebGLPreLoad", [](GameRoot&) { WebGLPreLoad::OnGameStop(); }},
    {"AssetLoadPools", [](GameRoot&) { AssetLoadPools::OnGameStop(); }},
    {"GameObjects", [](GameRoot&) { GameObjects::OnGameStop(); }},
    {"AnimationClipPools", [](GameRoot&) { AnimationClipPools::OnGameStop(); }},
    {"AvatarPools", [](GameRoot&) { AvatarPools::OnGameStop(); }},
    {"SkeletonDataAssetPools", [](GameRoot&) { SkeletonDataAssetPools::OnGameStop(); }},
    {"PrefabPools", [](GameRoot&) { PrefabPools::OnGameStop(); }},
    {"TexturePools", [](GameRoot&) { TexturePools::OnGameStop(); }},
    {"SpriteAtlasPools", [](GameRoot&) { SpriteAtlasPools::OnGameStop(); }},
    {"SpritePools", [](GameRoot&) { SpritePools::OnGameStop(); }},
    {"MaterialPools", [](GameRoot&) { MaterialPools::OnGameStop(); }},
    {"MeshPools", [](GameRoot&) { MeshPools::OnGameStop(); }},
    {"BakeMeshPools", [](GameRoot&) { BakeMeshPools::OnGameStop(); }},
    {"SceneMeshPools", [](GameRoot&) { SceneMeshPools::OnGameStop(); }},
    {"WebGLLzmaBundles", [](GameRoot&) { WebGLLzmaBundles::OnGameStop(); }},
    {"WebGLBundleCache", [](GameRoot&) { WebGLBundleCache::OnGameStop(); }},
    {"WebGLMemory", [](GameRoot&) { WebGLMemory::OnGameStop(); }},
    {"Renderers", [](GameRoot&) { Renderers::OnGameStop(); }},
    {"RendererVisibles", [](GameRoot&) { RendererVisibles::OnGameStop(); }},
    {"WebGLActors", [](GameRoot&) { WebGLActors::OnGameStop(); }},
    {"ActorQingGong", [](GameRoot&) { ActorQingGong::OnGameStop(); }},
    {"MainCamerCullUIs", [](GameRoot&) { MainCamerCullUIs::OnGameStop(); }},
    {"WebGLGameEngineEvent", [](GameRoot&) { WebGLGameEngineEvent::OnGameStop(); }},
    {"ProfileWindow", [](GameRoot& root) { root.GetProfileWindow().OnGameStop(); }},
    {"NodePrefabList", [](GameRoot&) { NodePrefabList::OnGameStop(); }},
    {"SafeAreaAdpater", [](GameRoot&) { SafeAreaAdpater::OnGameStop(); }},
    {"WebGLLogs", [](GameRoot&) { WebGLLogs::OnGameStop(); }},
    {"MaterialPropertyBlocks", [](GameRoot&) { MaterialPropertyBlocks::OnGameStop(); }},
    {"RGUIMaterialPropertyBlocks", [](GameRoot&) { RGUIMaterialPropertyBlocks::OnGameStop(); }},
    {"WebGLBridgeBuilder", [](GameRoot&) { WebGLBridgeBuilder::OnGameStop(); }},
    {"NativeDataBundles", [](GameRoot&) { NativeDataBundles::OnGameStop(); }},
    {"WebGLLuaNativeDatas", [](GameRoot&) { WebGLLuaNativeDatas::OnGameStop(); }},
    {"WebGLLuaJitNativeDatas", [](GameRoot&) { WebGLLuaJitNativeDatas::OnGameStop(); }},
    {"SRPEngine", [](GameRoot&) { SRPEngine::DisposeEngine(); }},
    {"AssetBundle", [](GameRoot&) { AssetBundle::UnloadAllAssetBundles(true); }},
    {"Resources", [](GameRoot&) { Resources::UnloadUnusedAssets(); }},
    {"ScriptLooper", [](GameRoot& root) { Object::Destroy(root.looper); }},
};

// The second half, once the call that began the restart has returned: the state may have been running it.
const Services::Step Services::kFinishStopOrder[] = {
    {"GameRoot: the Lua state", [](GameRoot& root) { root.stoppedLuaState.reset(); }},
    {"GameRoot", [](GameRoot& root) { Object::Destroy(root.GetGameObject()); }},
    {"RGUIEngine", [](GameRoot&) { RGUIEngine::OnGameStop(); }},
};

void Services::Start(GameRoot& root) {
    Run(kStartOrder, root);
}

void Services::Update(GameRoot& root) {
    // Scripts and completions may restart the client in any step.
    for (const Step& step : kFrameOrder) {
        if (root.restartDone) {
            const Activity::Scope running(step.name);
            step.run(root);
        }
    }
}

void Services::Stop(GameRoot& root) {
    Run(kStopOrder, root);
}

void Services::FinishStop(GameRoot& root) {
    Run(kFinishStopOrder, root);
}

void Services::SetStepListener(std::function<void(std::string_view step)> listener) {
    stepListener = std::move(listener);
}

}  // namespace Lightfoot
