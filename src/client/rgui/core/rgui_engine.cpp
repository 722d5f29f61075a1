/*
 * Starts, steps and stops the RGUI services in a fixed order. RegisterClasses fills the component
 * table; Initialize then brings up the catalogue and the data, and with RGUI on also the services
 * and the nodes of the game root. The update calls pass through only during such a run, while the
 * three destruction points always do. OnGameStop clears the run's state, but the open, debug and
 * listening flags live outside it and carry over to the next start.
 */
#include "client/rgui/core/rgui_engine.h"

#include "base/state_text.h"
#include "client/devtools/inspector/rgui_runtime_debug_window.h"

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/assets/lods/ui_lods.h"
#include "client/assets/native/rgui_textures.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/particles/multi/mul_particle_mesh.h"
#include "client/rgui/controls/tweens/rgui_tweens.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/components/rgui_node_prefab_list.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/components/rgui_transforms.h"
#include "client/rgui/core/components/rgui_wrapper.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/nodes/rgui_node_tree_batcher.h"
#include "client/rgui/core/objects/rgui_game_object_creater.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/order/rgui_override_order.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/graphics/attach/rgui_image_attach.h"
#include "client/rgui/graphics/attach/rgui_raw_image_attach.h"
#include "client/rgui/graphics/attach/rgui_sprite_pools.h"
#include "client/rgui/graphics/graphic/rgui_srp_graphic.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_texts.h"
#include "client/rgui/graphics/text/rgui_font_update_tracker.h"
#include "client/rgui/graphics/text/rgui_fonts.h"
#include "client/rgui/graphics/text/rgui_text_generators.h"
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"
#include "client/rgui/scene/animation/rgui_animator.h"
#include "client/rgui/scene/animation/rgui_animators.h"
#include "client/shell/srp_player_prefs.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

struct State {
    bool isInitialized = false;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"RGUIEngine", state};

/// Outlives a stop: the next start asks it before the settings that decide it arrive again.
bool isOpen = false;

/// Outlives a stop too: a debug mode that the scripts switched on stays on in the next run, unless the settings that
/// the next start hands over decide otherwise.
bool isDebug = false;

/// Whether the engine follows the player's reports. It does from its first start on, for the process.
bool isListening = false;

// Both flags are needed. isOpen survives a stop, so alone it would let updates reach stopped
// services; isInitialized is also set when RGUI is off and the services never started.
bool IsRunning() {
    return state.isInitialized && isOpen;
}

/// While the interface waits for low-resolution textures that it must show at once, other downloads wait too.
bool IsLodSyncLoadingHoldingBack() {
    // With RGUI off the answer is false without asking UILods, so the gate then holds nothing
    // back.
    return isOpen && UILods::IsUILodSyncLoading();
}

void InitializeServices() {
    RGUIFontUpdateTracker::Initialize();
    RGUINodeTree::Initialize();
    RGUIGameObjects::Initialize();
    RGUIPrefabPools::Initialize();
    RGUIGameObjectPool::Initialize();
    RGUIRunners::Initialize();
    RGUIOverrideOrderGroupMgr::Instance().Initialize();
    RGUIAnimators::Initialize();
    RGUITweens::Initialize();
    RGUITextGenerators::Initialize();
    RGUIGraphicMeshPool::Initialize();
    RGUITextures::Initialize();
    RGUISpriteAtlasPools::Initialize();
    RGUIFonts::Initialize();
}

// Stops more than InitializeServices starts, since some services, such as the emoji texts and the
// SRP graphics, have no start there. The order is not the reverse of the start: the node tree goes
// near the front, both pools go before the game objects, and the fonts go last.
void StopServices() {
    RGUIFontUpdateTracker::OnGameStop();
    RGUINodeTree::OnGameStop();
    RGUIPrefabPools::OnGameStop();
    RGUIGameObjectPool::OnGameStop();
    RGUIGameObjects::OnGameStop();
    RGUIRunners::OnGameStop();
    RGUITweens::OnGameStop();
    RGUIImageAttachs.OnGameStop();
    RGUIRawImageAttachs.OnGameStop();
    RGUIOverrideOrderGroupMgr::Instance().OnGameStop();
    RGUIAnimator::OnGameStop();
    RGUIActorAnimControllerSettings::OnGameStop();
    RGUIAnimators::OnGameStop();
    RGUIEmojiTexts::OnGameStop();
    RGUISrpGraphics::OnGameStop();
    RGUITextGenerators::OnGameStop();
    RGUIGraphicMeshPool::OnGameStop();
    RGUINodeTreeBatcher::OnGameStop();
    RGUIGameObjectCreater::OnGameStop();
    MulParticleMeshDataPool::OnGameStop();
    RGUITextures::OnGameStop();
    RGUISpritePools::OnGameStop();
    RGUISpriteAtlasPools::OnGameStop();
    RGUIFonts::OnGameStop();
}

void CreateGameRootNodes() {
    RGUINodeTree::SetDonotResetVellumComponent(true);
    // The switch must hold for this one call only. The scope guard turns it off again even if
    // creating the nodes throws.
    const ScopeExit restore([] { RGUINodeTree::SetDonotResetVellumComponent(false); });
    RGUINodeTree::CreateNodes(GameObject::Find("GameRoot"));
}

}  // namespace

void RGUISetting::Fields(FieldArchive& archive) {
    SettingsAsset::Fields(archive);
    archive.Value("isBuildRguiData", isBuildRguiData);
    archive.Value("isDebug", isDebug);
    archive.Value("isStripGoName", isStripGoName);
}

void RGUIEngine::RegisterClasses() {
    ClassRegistry::Register<RGUISetting, RGUIEntity, RGUIPrefabIdentifier>();
    // The folders that give an engine type its settings replace its row.
    for (size_t number = 0; number < kVellumComTypeCount; ++number) {
        // Only a type that has no row yet gets the plain wrapper, so settings registered before
        // this call are kept.
        if (const auto type = static_cast<ComType>(number); !RGUIComTable::Find(type)) {
            RGUIComTable::Add<RGUIPlainWrapper>(type);
        }
    }
    // The tag is the name under which RGUIComDataPools reports a block of this type that does not
    // add up.
    RGUIComTable::Add<RGUITransform, TransformItem>(ComType::Transform).Tag("RGUITransformDataPool");
    RGUIComTable::Add<RGUIRectTransform, RectTransformItem>(ComType::RectTransform).Tag("RGUIRectTransformDataPool");
    RGUIComTable::Add<RGUINodePrefabList>(ComType::NodePrefabList).Key("NodePrefabList");
    RGUIComTable::Add<RGUIOverrideOrder, RGUIOverrideOrderItem>(ComType::UIOverrideOrder)
        .Tag("RGUIOverrideOrderComDataPool")
        .Key("UIOverrideOrder");
}

void RGUIEngine::Initialize(bool isUseRGUI) {
    state.isInitialized = true;
    isOpen = isUseRGUI;
    WebGLLoadUtility::AddDownloadGate({.isHoldingBack = IsLodSyncLoadingHoldingBack});
    // exchange returns the old value, so only the first start subscribes. A second subscription
    // would run the handler twice for each change.
    if (!std::exchange(isListening, true)) {
        WebGLGameEngineEvent::fullScreenViewChanged.Add(&RGUIEngine::OnSetIsInFullScreenView);
    }
    RGUICore::Initialize();
    RGUIDatas::Initialize();
    // The catalogue and the data are already up at this point, so they serve a run without RGUI
    // too.
    if (!isOpen) {
        return;
    }
    InitializeServices();
    // The node tree has to be initialized before it can take the root's nodes, and the object pool
    // is told only once they exist.
    CreateGameRootNodes();
    RGUIGameObjectPool::OnCreateGameRootNodes();
    Log::Error("[RGUIEngine] 注意：当前正在使用RGUI，此为测试功能");
}

void RGUIEngine::OnGameStop() {
    // Must be read before the state is cleared: afterwards IsRunning is false, and the services
    // would never be stopped.
    const bool wasRunning = IsRunning();
    state = {};
    // Stopped whether or not RGUI was on, because Initialize starts it in both cases.
    RGUIDatas::OnGameStop();
    if (wasRunning) {
        StopServices();
    }
    // The inspector that debug mode made keeps a hidden input field, which is one of the nodes, and the run's fold
    // states.
    RGUIRuntimeDebugWindow::OnGameStop();
}

bool RGUIEngine::IsOpen() {
    return isOpen;
}

bool RGUIEngine::IsDebug() {
    return isDebug;
}

void RGUIEngine::SetIsOpenDebug(bool value) {
    // Switching off only clears the flag; the debug window set up by an earlier call is not taken
    // down here.
    isDebug = value;
    if (value) {
        RGUIRuntimeDebugWindow::Init();
    }
}

void RGUIEngine::SetRguiSetting(const Handle<RGUISetting>& setting) {
    // Leaving early keeps the debug flag as it was, including one carried over from the previous
    // run.
    if (!isOpen || !setting) {
        return;
    }
    // Inside the network, debug mode goes on whatever the asset and the player's preference say.
    if (SystemInfos::GetIsInsideNetWork()) {
        SetIsOpenDebug(true);
        return;
    }
    // Either source is enough, and the result overwrites the flag. With isDebug false in the asset
    // and no stored preference, a debug mode left on by an earlier run ends here.
    isDebug = setting->isDebug || SRPPlayerPrefs::GetInt("open_debugrgui", 0) == 1;
    if (isDebug) {
        Log::Error("[RGUIEngine] 注意！当前开启了RGUI Debug模式，将影响性能");
        RGUIRuntimeDebugWindow::Init();
    }
}

void RGUIEngine::Update() {
    if (!IsRunning()) {
        return;
    }
    // This is not the start order: the runners come straight after the node tree, and the game
    // objects follow both pools. Animators, tweens and textures get no step here.
    RGUINodeTree::Update();
    RGUIRunners::Update();
    RGUIPrefabPools::Update();
    RGUIGameObjectPool::Update();
    RGUIGameObjects::Update();
    RGUITextGenerators::Update();
    RGUIGraphicMeshPool::Update();
    RGUISpriteAtlasPools::Update();
    RGUIFonts::Update();
}

void RGUIEngine::UpdateLoad() {
    if (IsRunning()) {
        // Separate from Update, so the caller decides when in the frame waiting images advance.
        RGUIImageAttachs.Update();
        RGUIRawImageAttachs.Update();
    }
}

void RGUIEngine::FixedUpdate() {
    if (IsRunning()) {
        RGUIRunners::FixedUpdate();
    }
}

void RGUIEngine::LateUpdate() {
    if (IsRunning()) {
        RGUIRunners::LateUpdate();
    }
}

void RGUIEngine::OnSetIsInFullScreenView(bool isInFullScreenView) {
    // The subscription is never removed, so the event can also arrive between runs or with RGUI
    // off; it is dropped then.
    if (IsRunning()) {
        RGUISrpGraphics::OnSetIsInFullScreenView(isInFullScreenView);
    }
}

void RGUIEngine::OnGameUpdateStart() {
    // Unlike the updates, this and the two calls below do not ask IsRunning, so UpdateDestroyNodes
    // is also reached after a stop and with RGUI off.
    RGUINodeTree::UpdateDestroyNodes();
}

void RGUIEngine::OnGameUpdateEnd() {
    RGUINodeTree::UpdateDestroyNodes();
}

void RGUIEngine::OnGameLateUpdateEnd() {
    RGUINodeTree::UpdateDestroyNodes();
}

}  // namespace Lightfoot
