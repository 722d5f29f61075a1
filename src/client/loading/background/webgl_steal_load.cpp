/*
 * Preloads listed assets in two phases, which Update runs one after the other. StartSteal arms the
 * first, which waits for the role's profession and sex, may request the role's own entries all
 * together, and then starts the walk through the list. The second phase takes one entry of that
 * walk at a time, and it waits while the entry's bundle is still queued in WebGLStealDownload. An
 * entry ends in OnStealLoadAssetComplete, reached either from the loader's completion or by
 * polling for low-resolution packs, and a short pause follows.
 */
#include "client/loading/background/webgl_steal_load.h"

#include "base/errors.h"
#include "base/state_text.h"
#include "client/loading/background/level_lists.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_game_engine_event.h"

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
const ServiceStates::Entry stateEntry("WebGLStealLoad", state);

/// The scripts' switch outlasts a restart.
bool useStealLoadProfSexXinshou0 = false;

/// Given by the asset services each time they start, so a stop need not forget it.
WebGLStealLoad::Loader loader;

/// Native data and types that the list does not know cannot be loaded ahead.
bool IsLoadableAhead(AssetType assetType) {
    switch (assetType) {
        case AssetType::Texture:
        case AssetType::Mesh:
        case AssetType::GameObject:
        case AssetType::AnimClip:
        case AssetType::SpriteAtlas:
            return true;
        default:
            return false;
    }
}

const WebGLStealLoad::Loader& GetLoader() {
    Require(loader.preload != nullptr, "The asset services have not given the background load its loader");
    return loader;
}

void PreLoad(const LoadAssetItem& item, std::function<void()> complete, LoadPriority priority, int keepSeconds,
             bool isLoadAttach) {
    GetLoader().preload({.bundleName = StringPool::GetView(item.abNameStrId),
                         .assetName = StringPool::GetView(item.assetNameStrId),
                         .assetType = item.assetType,
                         .priority = priority,
                         .keepSeconds = keepSeconds,
                         .isLoadAttach = isLoadAttach},
                        std::move(complete));
}

void LoadOwnProfession() {
    const std::span<const LoadAssetItem> all = state.assetLists.GetAll();
    // Iterates over a copy, because preload runs code from elsewhere and the span would dangle if
    // the list were freed or read again meanwhile.
    for (const LoadAssetItem& item : std::vector(all.begin(), all.end())) {
        // Both must match exactly, so an entry for any profession or sex is left to the walk. For
        // a role of profession 2 and sex 1, an entry with 2 and -1 is not taken here.
        const bool isOwn = item.prof == Events::roleProf && item.sex == Events::roleSex;
        if (isOwn && item.level <= Events::roleLevel && IsLoadableAhead(item.assetType)) {
            // Without a completion these loads leave the walk's state alone, so they need neither
            // turns nor pauses.
            PreLoad(item, nullptr, LoadPriority::High, kProfessionKeepSeconds, true);
        }
    }
}

void UpdateProfessionPhase() {
    // A negative profession or sex means that it is not known yet. The flag stays set, and the
    // next Update tries again.
    if (!state.isProfessionPhaseWaiting || Events::roleProf < 0 || Events::roleSex < 0) {
        return;
    }
    state.isProfessionPhaseWaiting = false;
    if (useStealLoadProfSexXinshou0 && Events::roleLevel <= kXinshou0Level) {
        LoadOwnProfession();
    }
    if (!SystemInfos::GetIsIosWeb()) {
        // The walk begins here and nowhere else, so on iOS web the general phase finds no entry to
        // take.
        state.assetLists.Start(Events::roleLevel);
    }
}

// Decides whether the walk loads an entry or passes over it. Entries for another profession or sex
// are still wanted up to level 3: a role of profession 1 loads an entry for profession 2 at level
// 3, but skips it at level 4.
bool IsWanted(const LoadAssetItem& item) {
    const bool isForOthers =
        (item.prof >= 0 && item.prof != Events::roleProf) || (item.sex >= 0 && item.sex != Events::roleSex);
    if ((isForOthers && Events::roleLevel > kXinshou0Level) || !IsLoadableAhead(item.assetType)) {
        return false;
    }
    // The manifest does not list the bundles of RGUI templates.
    return item.assetType == AssetType::GameObject ||
           WebGLAssetBundleManifest::TryGetInfo(StringPool::GetView(item.abNameStrId));
}

void OnStealLoadAssetComplete() {
    // Ignores a completion that arrives after Clear, when the state is None, so that it sets no
    // pause and ends no entry.
    if (state.assetLists.state == StealState::Loading) {
        state.assetLists.OnEntryComplete();
        state.nextLoadTime = SRPTime::GetFrameTime() + kPauseBetweenLoads;
    }
}

// Returns true when the packs are fetched instead of the asset. The caller must then not preload
// the entry, whose end is found by polling in UpdateCheckStealLoadUILodLzmaComplete.
bool TryStealLoadUILodLzmas(const LoadAssetItem& item) {
    const std::string_view abName = StringPool::GetView(item.abNameStrId);
    const std::string_view assetName = StringPool::GetView(item.assetNameStrId);
    if (item.assetType != AssetType::GameObject || !GetLoader().isNeedPrefabLod(abName, assetName)) {
        state.loadingUILodLzmaPrefab.reset();
        return false;
    }
    // Kept as a copy, so that the later polls do not depend on the list's storage.
    state.loadingUILodLzmaPrefab = item;
    GetLoader().loadPrefabLod(abName, assetName);
    return true;
}

void UpdateCheckStealLoadUILodLzmaComplete() {
    const std::optional<LoadAssetItem>& item = state.loadingUILodLzmaPrefab;
    if (item && GetLoader().isPrefabLodLoaded(StringPool::GetView(item->abNameStrId),
                                              StringPool::GetView(item->assetNameStrId))) {
        state.loadingUILodLzmaPrefab.reset();
        OnStealLoadAssetComplete();
    }
}

void UpdateGeneralPhase() {
    // Polls before the pause is checked. If the packs are found loaded at frame time 10.00,
    // nextLoadTime becomes 10.03, so the check below returns and the next entry waits for a later
    // frame.
    UpdateCheckStealLoadUILodLzmaComplete();
    if (state.nextLoadTime > 0 && SRPTime::GetFrameTime() <= state.nextLoadTime) {
        return;
    }
    // Passes over a run of unwanted entries in one call, without pauses, but not beyond the target
    // index. The walk does not come back to them, even if the role changes later.
    while (state.assetLists.Peek() && !IsWanted(*state.assetLists.Peek())) {
        state.assetLists.Advance();
    }
    const LoadAssetItem* next = state.assetLists.Peek();
    // Returns without advancing, so the same entry is tried again at the next Update. The name
    // leaves the waiting set when its download's turn comes, not when the download ends.
    if (!next || WebGLStealDownload::IsInWaitStealDownload(next->abNameStrId)) {
        return;
    }
    state.assetLists.Advance();
    // Must be set before anything is requested, since OnStealLoadAssetComplete does nothing in
    // another state and a completion from within the preload call would be lost. Advancing moves
    // just the index, so next still points at the entry.
    state.assetLists.state = StealState::Loading;
    if (TryStealLoadUILodLzmas(*next)) {
        return;
    }
    const bool isCutscene =
        next->assetType == AssetType::GameObject && StringPool::GetView(next->abNameStrId).starts_with("cg/");
    PreLoad(*next, OnStealLoadAssetComplete, LoadPriority::Steal, GetStealKeepSeconds(), isCutscene);
}

}  // namespace

void WebGLStealLoad::SetLoader(Loader given) {
    loader = given;
}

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
    // Has no effect before the walk has started or after it has finished, as FollowRole checks the
    // state; Start applies the role's level itself.
    state.assetLists.FollowRole(Events::roleLevel);
}

void WebGLStealLoad::Clear() {
    // Drops the lists and returns the chosen setting to 0, so the lists must be read again before
    // another start.
    state = {};
}

int WebGLStealLoad::GetStealLoadIndex() {
    return state.assetLists.GetIndex();
}

int WebGLStealLoad::GetTargetLoadIndex() {
    return state.assetLists.GetTargetIndex();
}

}  // namespace Lightfoot
