#include "app/services.h"

#include "app/root_host.h"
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
#include "client/host/page/js_to_vellum.h"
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
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/loading/memory/webgl_js_gc.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/memory/webgl_shared_buffers.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/net/base_net_client.h"
#include "client/particles/multi/particle_values.h"
#include "client/render/srp_engine.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"
#include "client/rgui/scene/animation/rchange_skin_bone.h"
#include "client/scene/quality/webgl_actors.h"
#include "client/scene/rscene_engine.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"
#include "client/startup/audio/audio_back_ends.h"
#include "client/startup/bridge/webgl_bridge_builder.h"
#include "client/widgets/controls/screen_adapters.h"
#include "client/widgets/emoji/emoji_texts.h"
#include "client/widgets/node_prefab_list.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "engine/ui/ui_module.h"

namespace Lightfoot {
namespace {

/// The stored setting forces RGUI off with 0 and on with 1. Any other value leaves it to the package.
bool ShouldUseRGUI() {
    constexpr int kUndecided = 2;
    const int stored = WebGLPlayerPrefs::GetInt("open_rgui", kUndecided);
    if (stored == 0 || stored == 1) {
        return stored == 1;
    }
    return SystemInfos::GetIsAssetBundle() && WebGLChannelAgent::GetPlatSetting().isUseRGUI;
}

void InitializeTypedPools() {
    AnimationClipPools::Initialize();
    AvatarPools::Initialize();
    SkeletonDataAssetPools::Initialize();
    TexturePools::Initialize();
    SpriteAtlasPools::Initialize();
    SpritePools::Initialize();
    MaterialPools::Initialize();
    MeshPools::Initialize();
    BakeMeshPools::Initialize();
    SceneMeshPools::Initialize();
    PrefabPools::Initialize();
}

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

void StopTypedPools() {
    AnimationClipPools::OnGameStop();
    AvatarPools::OnGameStop();
    SkeletonDataAssetPools::OnGameStop();
    PrefabPools::OnGameStop();
    TexturePools::OnGameStop();
    SpriteAtlasPools::OnGameStop();
    SpritePools::OnGameStop();
    MaterialPools::OnGameStop();
    MeshPools::OnGameStop();
    BakeMeshPools::OnGameStop();
    SceneMeshPools::OnGameStop();
}

/// A game connection's queues are bounded by the package, at least one MiB each.
void ApplyNetQueueBounds(const PlatformValues& values) {
    constexpr int kMiBShift = 20;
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

}  // namespace

bool Services::InitializeHost() {
    WebGLPlayerPrefs::Initialize();
    WebGLChannelAgent::Initialize();
    WebGLDevice::Initialize();
    // After a restart with RGUI on, the render engine has been left stopped until now.
    if (RGUIEngine::IsOpen()) {
        SRPEngine::StartUpEngine();
    }
    return ShouldUseRGUI();
}

void Services::Initialize() {
    SystemInfos::SetIsDebugMode(WebGLChannelAgent::GetPlatSetting().isDebug);
    SystemInfos::SetIsIosWeb(WebGLDevice::IsIosWeb());
    WebGLBridgeBuilder::Initialize();
    UIModule::Configure(WebGLDevice::IsLowMem(), SystemInfos::GetIsAssetBundle());
    WebGLMemory::Initialize();
    WebGLLanguages::Initialize(SystemInfos::GetIsAssetBundle() && WebGLChannelAgent::GetPlatSetting().isUseLanguage);
    WebGLLzmaBundles::Initialize();
    WebGLBundleCache::Initialize();
    ConnectNetBudgetToLoadingView();
    AssetLoadPools::Initialize();
    InitializeTypedPools();
    GameObjects::Initialize();
    SceneLoads::Initialize();
    WebGLPreLoad::Initialize();
    AudioBackEnds::Initialize();
    MainCamerCullUIs::Initialize();
    RSceneEngine::Initialize();
    WebGLLuaNativeDatas::Initialize();
    WebGLLuaJitNativeDatas::Initialize();
    WebGLDiskCache::Initialize(WebGLDevice::IsAndroidWx());
    EmojiTexts::Initialize();
    JsToVellum::Initialize();
    WebGLLoadUtility::SetWebGlLoadInterface(&RootHost::Get());
    WebGLDiskCache::setDiskCacheMode = WebGLChannelAgent::SetDiskCacheMode;
    if (WebGLChannelAgent::IsWeb() || WebGLChannelAgent::IsAlipay() || WebGLChannelAgent::IsMgc()) {
        // The two functions are the page's, and this build has no page.
        WebGLJSGC::Initialize([] {}, [](int) {});
    }
    EncryptMgr::InitEncryptKey(WebGLChannelAgent::GetPlatSetting().encryptKey);
    ApplyNetQueueBounds(WebGLChannelAgent::GetPlatSetting());
}

void Services::UpdateBeforeScripts() {
    WebGLLogs::Update();
    WebGLProfiles::OnGameUpdateBegin();
    RGUIEngine::OnGameUpdateStart();
    SRPEngine::ExecuteUpdate();
}

void Services::UpdateAfterScripts() {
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

void Services::UpdateLoading() {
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
}

void Services::UpdateAfterLoading() {
    RGUIEngine::Update();
    RSceneEngine::Update();
    WebGLLuaNativeDatas::Update();
    WebGLLuaJitNativeDatas::Update();
    RGUIEngine::OnGameUpdateEnd();
    WebGLProfiles::OnGameUpdateEnd();
}

void Services::OnGameStop() {
    // The scenes give their assets back, so they go while the pools are still there.
    RSceneEngine::OnGameStop();
    WebGLLanguages::OnGameStop();
    OverrideOrderGroupMgr::Instance().OnGameStop();
    MaterialMgr::OnGameStop();
    RChangeSkinBones::OnGameStop();
    ChangeSkinBones::OnGameStop();
    EffectOrderGroup::OnGameStop();
    GPUParticleCore::OnGameStop();
    UILods::OnGameStop();
    LoadPackages::OnGameStop();
    MaterialDatas::OnGameStop();
    EmojiTexts::OnGameStop();
    ImageAttachs.OnGameStop();
    RawImageAttachs.OnGameStop();
    AudioBackEnds::OnGameStop();
    WebGLUpdateUrl::OnGameStop();
    WebGLDevice::OnGameStop();
    SceneLoads::OnGameStop();
    WebGLPreLoad::OnGameStop();
    AssetLoadPools::OnGameStop();
    GameObjects::OnGameStop();
    StopTypedPools();
    WebGLLzmaBundles::OnGameStop();
    WebGLBundleCache::OnGameStop();
    WebGLMemory::OnGameStop();
    Renderers::OnGameStop();
    RendererVisibles::OnGameStop();
    WebGLActors::OnGameStop();
    ActorQingGong::OnGameStop();
    MainCamerCullUIs::OnGameStop();
    WebGLGameEngineEvent::OnGameStop();
    NodePrefabList::OnGameStop();
    SafeAreaAdpater::OnGameStop();
    WebGLLogs::OnGameStop();
    MaterialPropertyBlocks::OnGameStop();
    RGUIMaterialPropertyBlocks::OnGameStop();
    WebGLBridgeBuilder::OnGameStop();
    NativeDataBundles::OnGameStop();
    WebGLLuaNativeDatas::OnGameStop();
    WebGLLuaJitNativeDatas::OnGameStop();
}

}  // namespace Lightfoot
