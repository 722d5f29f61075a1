#include "client/loading/background/webgl_steal_load.h"

#include "base/service_states.h"
#include "client/assets/lods/ui_lods.h"
#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/assets/requests/webgl_pre_load.h"
#include "client/loading/background/level_lists.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/animation/clips/animation_clip.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/texture.h"

namespace Lightfoot {
namespace {

using AssetType = WebGLStealLoad::AssetType;
using Events = WebGLGameEngineEvent;
using LoadAssetItem = WebGLStealLoad::LoadAssetItem;

/// The last level of the first newbie stage.
constexpr int kXinshou0Level = 3;
constexpr int kProfessionKeepSeconds = 120;
constexpr float kPauseBetweenLoads = 0.03f;

struct State {
    LevelLists<LoadAssetItem> assetLists;
    bool isProfessionPhaseWaiting = false;
    float nextLoadTime = 0;

    /// The template whose low-resolution packs are being fetched in place of its preload.
    std::optional<LoadAssetItem> loadingUILodLzmaPrefab;

    bool operator==(const State&) const = default;
};

State state;
const ServiceStates::Entry stateEntry("WebGLStealLoad", [] { return IsValueInitial(state); });

/// The scripts' switch outlasts a restart.
bool useStealLoadProfSexXinshou0 = false;

/// Null for what cannot be loaded ahead.
const ObjectClass* TryGetType(AssetType assetType) {
    switch (assetType) {
        case AssetType::Texture:
            return &ClassOf<Texture>();
        case AssetType::Mesh:
            return &ClassOf<Mesh>();
        case AssetType::GameObject:
            return &ClassOf<GameObject>();
        case AssetType::AnimClip:
            return &ClassOf<AnimationClip>();
        case AssetType::SpriteAtlas:
            return &ClassOf<RGUISpriteAtlas>();
        default:
            return nullptr;
    }
}

void PreLoad(const LoadAssetItem& item, WebGLPreLoad::Completion complete, LoadPriority priority, int keepSeconds,
             bool isLoadAttach) {
    WebGLPreLoad::LoadAsset(StringPool::GetView(item.abNameStrId), StringPool::GetView(item.assetNameStrId),
                            *TryGetType(item.assetType), std::move(complete), priority, keepSeconds, isLoadAttach);
}

void LoadOwnProfession() {
    const std::span<const LoadAssetItem> all = state.assetLists.GetAll();
    for (const LoadAssetItem& item : std::vector(all.begin(), all.end())) {
        const bool isOwn = item.prof == Events::roleProf && item.sex == Events::roleSex;
        if (isOwn && item.level <= Events::roleLevel && TryGetType(item.assetType)) {
            PreLoad(item, nullptr, LoadPriority::High, kProfessionKeepSeconds, true);
        }
    }
}

void UpdateProfessionPhase() {
    if (!state.isProfessionPhaseWaiting || Events::roleProf < 0 || Events::roleSex < 0) {
        return;
    }
    state.isProfessionPhaseWaiting = false;
    if (useStealLoadProfSexXinshou0 && Events::roleLevel <= kXinshou0Level) {
        LoadOwnProfession();
    }
    if (!SystemInfos::GetIsIosWeb()) {
        state.assetLists.Start(Events::roleLevel);
    }
}

bool IsWanted(const LoadAssetItem& item) {
    const bool isForOthers =
        (item.prof >= 0 && item.prof != Events::roleProf) || (item.sex >= 0 && item.sex != Events::roleSex);
    if ((isForOthers && Events::roleLevel > kXinshou0Level) || !TryGetType(item.assetType)) {
        return false;
    }
    // The manifest does not list the bundles of RGUI templates.
    return item.assetType == AssetType::GameObject ||
           WebGLAssetBundleManifest::TryGetInfo(StringPool::GetView(item.abNameStrId));
}

void OnStealLoadAssetComplete() {
    if (state.assetLists.state == StealState::Loading) {
        state.assetLists.OnEntryComplete();
        state.nextLoadTime = SRPTime::GetFrameTime() + kPauseBetweenLoads;
    }
}

bool TryStealLoadUILodLzmas(const LoadAssetItem& item) {
    const std::string_view abName = StringPool::GetView(item.abNameStrId);
    const std::string_view assetName = StringPool::GetView(item.assetNameStrId);
    if (!RGUIEngine::IsOpen() || item.assetType != AssetType::GameObject ||
        !UILods::IsNeedLoadPrefabLod(abName, assetName)) {
        state.loadingUILodLzmaPrefab.reset();
        return false;
    }
    state.loadingUILodLzmaPrefab = item;
    UILods::TryLoadPrefabLod(abName, assetName, LoadPriority::Steal);
    return true;
}

void UpdateCheckStealLoadUILodLzmaComplete() {
    const std::optional<LoadAssetItem>& item = state.loadingUILodLzmaPrefab;
    if (item && UILods::IsPrefabLodLoadComplete(StringPool::GetView(item->abNameStrId),
                                                StringPool::GetView(item->assetNameStrId))) {
        state.loadingUILodLzmaPrefab.reset();
        OnStealLoadAssetComplete();
    }
}

void UpdateGeneralPhase() {
    UpdateCheckStealLoadUILodLzmaComplete();
    if (state.nextLoadTime > 0 && SRPTime::GetFrameTime() <= state.nextLoadTime) {
        return;
    }
    while (state.assetLists.Peek() && !IsWanted(*state.assetLists.Peek())) {
        state.assetLists.Advance();
    }
    const LoadAssetItem* next = state.assetLists.Peek();
    if (!next || WebGLStealDownload::IsInWaitStealDownload(next->abNameStrId)) {
        return;
    }
    state.assetLists.Advance();
    state.assetLists.state = StealState::Loading;
    if (TryStealLoadUILodLzmas(*next)) {
        return;
    }
    const bool isCutscene =
        next->assetType == AssetType::GameObject && StringPool::GetView(next->abNameStrId).starts_with("cg/");
    PreLoad(*next, OnStealLoadAssetComplete, LoadPriority::Steal, GetStealKeepSeconds(), isCutscene);
}

}  // namespace

bool WebGLStealLoad::ReadDataInBuffer(ByteSpan section, int settingId) {
    return state.assetLists.Read(section, settingId);
}

void WebGLStealLoad::SetUseSttingId(int settingId) {
    state.assetLists.Choose(settingId);
}

void WebGLStealLoad::SetIsUseProfSexXinshou0Load(bool value) {
    useStealLoadProfSexXinshou0 = value;
}

void WebGLStealLoad::StartSteal() {
    state.isProfessionPhaseWaiting = SystemInfos::GetIsAssetBundle();
}

void WebGLStealLoad::Update() {
    UpdateProfessionPhase();
    UpdateGeneralPhase();
}

void WebGLStealLoad::OnRoleLevelChange() {
    state.assetLists.FollowRole(Events::roleLevel);
}

void WebGLStealLoad::Clear() {
    state = {};
}

int WebGLStealLoad::GetStealLoadIndex() {
    return state.assetLists.GetIndex();
}

int WebGLStealLoad::GetTargetLoadIndex() {
    return state.assetLists.GetTargetIndex();
}

}  // namespace Lightfoot
