/*
 * Keeps a record for each requested asset and its bundle, and answers callers from those records.
 * A request finds or creates both records and puts new ones on waiting lists, which Update works
 * through from the highest priority down, after the unloads. A successful get adds a reference;
 * ReleaseAsset takes it back and stamps the time from which the unload pass measures idleness.
 * Until Initialize has set the asset type, Update does nothing and TryLoadAsset refuses. The
 * frame's load count, the budget switch and the global statistics are shared by all pools.
 */
#include "client/assets/pools/webgl_asset_pools.h"

#include "base/state_text.h"
#include "base/strings.h"

#include "client/assets/lods/ui_lods.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {

WebGLAssetPools::State WebGLAssetPools::state;
const Base::ServiceStates::Entry WebGLAssetPools::stateEntry{"WebGLAssetPools", state};

// Starts from an empty pool even when it was running before. A non-null asset type is what marks
// the pool as running.
void WebGLAssetPools::Initialize(const ObjectClass& type, const Setting& poolSetting) {
    Destroy();
    assetType = &type;
    setting = poolSetting;
}

void WebGLAssetPools::Destroy() {
    // Releasing the records ends the references that downloads hold, so a bundle that still arrives is handed back.
    while (!abDic.empty()) {
        // Takes the bundle out of the map, which is what ends this loop.
        RemoveBundle(*abDic.begin()->second);
    }
    downloadFailList.clear();
    waitDelayDestroyList.clear();
    // Only the current figures go back to zero; the running totals of loads carry on.
    statistics.assetCount = 0;
    statistics.assetSize = 0;
    curTotalLoadCount = 0;
    assetType = nullptr;
}

void WebGLAssetPools::Update() {
    if (!assetType) {
        return;
    }
    UpdateUnloads();
    // The count is tested again before each priority, so the loop stops as soon as nothing waits
    // in any list.
    for (int priority = kLoadPriorityCount - 1; priority >= 0 && waitDownloadList.GetCount() > 0; --priority) {
        UpdateDownload(LoadPriority{priority});
    }
    // The pool's own count starts anew for each pass, whereas the count shared by all pools is
    // renewed by ClearInEveryFrame.
    curTotalLoadCount = 0;
    for (int priority = kLoadPriorityCount - 1; priority >= 0 && waitLoadLists.GetCount() > 0; --priority) {
        UpdateLoadAsset(LoadPriority{priority});
    }
    UpdateRetries();
}

bool WebGLAssetPools::TryLoadAsset(std::string_view bundleName, std::string_view assetName, LoadPriority loadPriority,
                                   bool isRetryDownloadAgain, MemoryTag memoryTag) {
    RequireValid(loadPriority);
    if (!assetType || bundleName.empty() || assetName.empty()) {
        return false;
    }
    AssetItem* item = FindAsset(bundleName, assetName);
    if (item && item->asset) {
        return false;
    }
    // A new asset record has been queued by AddAsset, so it counts as queued work even if its
    // bundle was open already.
    bool hasQueued = !item;
    AssetBundleItem* known = FindBundle(bundleName);
    AssetBundleItem& bundle = known ? *known : AddBundle(bundleName, loadPriority);
    if (!item) {
        item = &AddAsset(bundle, assetName, loadPriority, memoryTag);
    }
    // A closed bundle kept its loaded assets but gave up its file data, so an asset that is not
    // there yet needs it downloaded again. A failed bundle comes back only on request. A bundle
    // just added was queued by AddBundle.
    if (bundle.loadState == LoadState::LoadSuccButUnloadFlase ||
        (bundle.loadState == LoadState::LoadFail && isRetryDownloadAgain)) {
        ListDependencies(bundle);
        QueueDownload(bundle, loadPriority);
        hasQueued = true;
    }
    RaisePriority(*item, loadPriority);
    RaisePriority(bundle, loadPriority);
    if (hasQueued && item->isLoadPrefabLod) {
        UILods::TryLoadPrefabLod(bundleName, assetName, loadPriority);
    }
    if (loadPriority < LoadPriority::RenderSync) {
        return hasQueued;
    }
    // Bundles go before assets, so an asset whose bundle becomes available here can be loaded in
    // the same call. The result is true even if the asset is still not there, which is why
    // TryGetOrLoadAsset looks it up again.
    UpdateDownload(loadPriority);
    UpdateLoadAsset(loadPriority);
    return true;
}

Handle<Object> WebGLAssetPools::TryGetAsset(std::string_view bundleName, std::string_view assetName) {
    AssetItem* item = FindAsset(bundleName, assetName);
    return item && item->asset ? Use(*item) : nullptr;
}

Handle<Object> WebGLAssetPools::TryGetOrLoadAsset(std::string_view bundleName, std::string_view assetName,
                                                  LoadPriority loadPriority, bool isRetryDownloadAgain,
                                                  MemoryTag memoryTag) {
    if (AssetItem* item = FindAsset(bundleName, assetName); item && item->asset) {
        if (item->memoryTag != memoryTag) {
            // Moves the asset's size from the old tag to the new one. For an asset of 4096 bytes,
            // the old tag loses 4096 and the new one gains 4096, so the sum over both stays the
            // same.
            WebGLMemory::DecMemoryTagSize(std::exchange(item->memoryTag, memoryTag), item->mem);
            WebGLMemory::IncMemoryTagSize(memoryTag, item->mem);
        }
        return Use(*item);
    }
    const bool mayHaveLoaded = TryLoadAsset(bundleName, assetName, loadPriority, isRetryDownloadAgain, memoryTag);
    return mayHaveLoaded ? TryGetAsset(bundleName, assetName) : nullptr;
}

// Every handle given to a caller passes through here, so the reference count matches what has to
// be released. A release time of 0 means in use, and the unload pass skips such an item.
Handle<Object> WebGLAssetPools::Use(AssetItem& item) {
    ++item.refCount;
    item.lastReleaseTime = 0;
    item.life.TryUpLifeLvel(setting.lifeRules);
    WebGLProfiles::Notify(&WebGLBaseProfile::OnUseAsset, item.ownABItem->bundleName, item.assetName);
    return item.asset;
}

void WebGLAssetPools::ReleaseAsset(std::string_view bundleName, std::string_view assetName) {
    AssetItem* item = FindAsset(bundleName, assetName);
    if (!item || item->loadState != LoadState::LoadSucc) {
        return;
    }
    --item->refCount;
    // The time is stamped at each release, even if other users remain. With two references, the
    // first release leaves one and the unload pass still skips the item; the second leaves none,
    // and idleness counts from that later time.
    item->lastReleaseTime = SRPTime::GetFrameTime();
    if (item->refCount < 0) {
        Log::Error("[WebGLAssetPools] BigBug!!! {0} {1}，引用小于0", bundleName, assetName);
    }
}

bool WebGLAssetPools::IsExistsAsset(std::string_view bundleName, std::string_view assetName) const {
    const AssetItem* item = FindAsset(bundleName, assetName);
    return item && item->asset;
}

// A failed bundle counts as a failure of each asset requested from it, as none of them can arrive.
// An unknown asset gives false.
bool WebGLAssetPools::IsLoadAssetFail(std::string_view bundleName, std::string_view assetName) const {
    const AssetItem* item = FindAsset(bundleName, assetName);
    return item && (item->loadState == LoadState::LoadFail || item->ownABItem->loadState == LoadState::LoadFail);
}

// Gives 0 for an unknown asset as well as for one without references.
int WebGLAssetPools::GetRefCount(std::string_view bundleName, std::string_view assetName) const {
    const AssetItem* item = FindAsset(bundleName, assetName);
    return item ? item->refCount : 0;
}

void WebGLAssetPools::TryChangeLoadPriority(std::string_view bundleName, std::string_view assetName,
                                            LoadPriority newLoadPriority) {
    RequireValid(newLoadPriority);
    if (AssetItem* item = FindAsset(bundleName, assetName)) {
        RaisePriority(*item, newLoadPriority);
    }
    if (AssetBundleItem* bundle = assetName.empty() ? nullptr : FindBundle(bundleName)) {
        RaisePriority(*bundle, newLoadPriority);
    }
}

void WebGLAssetPools::RaisePriority(AssetBundleItem& bundle, LoadPriority priority) {
    if (priority <= bundle.loadPriority || !bundle.depAbItems.empty()) {
        return;
    }
    if (bundle.loadState == LoadState::WaitLoad) {
        // Add takes the record out of the list named by its old priority before it stores the new
        // one. Setting loadPriority by hand first would make it search the wrong list.
        waitDownloadList.Add(bundle, priority);
    } else if (bundle.loadState == LoadState::Loading) {
        WebGLLoadUtility::TryChangeDownloadPriority(bundle.bundleName, priority);
    }
}

void WebGLAssetPools::RaisePriority(AssetItem& item, LoadPriority priority) {
    if (priority <= item.loadPriority) {
        return;
    }
    // Above High the load is no longer asynchronous, which also makes it one that
    // TryCancleLoadAsset may cancel while it waits.
    if (priority > LoadPriority::High) {
        item.isAsyncLoad = false;
    }
    if (item.loadState == LoadState::WaitLoad) {
        waitLoadLists.Add(item, priority);
        WebGLProfiles::Notify(&WebGLBaseProfile::ChangeLoadPriority, item.ownABItem->bundleName, item.assetName,
                              ToUnderlying(priority));
    }
}

void WebGLAssetPools::TryCancleLoadAsset(std::string_view bundleName, std::string_view assetName) {
    AssetItem* item = FindAsset(bundleName, assetName);
    if (!item || !item->waitNode || item->isAsyncLoad) {
        return;
    }
    // Taken before RemoveAsset, which resets the item and with it the way to its bundle.
    AssetBundleItem& bundle = *item->ownABItem;
    RemoveAsset(*item);
    // The bundle stays if other assets still want it, if it is no longer on its way, or if it has
    // dependencies. With two assets waiting, cancelling the first keeps the download and
    // cancelling the second may end it.
    if (!bundle.assets.empty() || !bundle.IsOnItsWay() || !bundle.depAbItems.empty()) {
        return;
    }
    // Read now because RemoveBundle resets the record. For the same reason the cancel below uses
    // the caller's name.
    const bool isDownloading = bundle.loadState == LoadState::Loading;
    RemoveBundle(bundle);
    if (isDownloading) {
        WebGLLoadUtility::CancleDownload(bundleName, setting.loadRequester);
    }
}

const WebGLAssetPools::GlobalStatistics& WebGLAssetPools::GetGlobalStatistics() {
    return state.globalStatistics;
}

void WebGLAssetPools::ClearInEveryFrame() {
    state.curTotalPoolsLoadCountInFrame = 0;
}

void WebGLAssetPools::DestroyGlobalPoolData() {
    state = {};
}

void WebGLAssetPools::SetUseBudgetLimit(bool isUse) {
    state.isUseBudgetLimit = isUse;
}

WebGLAssetPools::AssetBundleItem* WebGLAssetPools::FindBundle(std::string_view bundleName) const {
    const auto found = abDic.find(bundleName);
    return found != abDic.end() ? found->second : nullptr;
}

WebGLAssetPools::AssetItem* WebGLAssetPools::FindAsset(std::string_view bundleName, std::string_view assetName) const {
    const AssetBundleItem* bundle = FindBundle(bundleName);
    if (!bundle) {
        return nullptr;
    }
    const auto found = bundle->assets.find(assetName);
    return found != bundle->assets.end() ? found->second : nullptr;
}

WebGLAssetPools::AssetBundleItem& WebGLAssetPools::AddBundle(std::string_view bundleName, LoadPriority priority) {
    AssetBundleItem& bundle = *bundleItems.Acquire();
    abDic.emplace(bundleName, &bundle);
    bundle.bundleName = bundleName;
    // The unload pass compares this with the number of loaded assets to see whether the bundle can
    // be closed. A count of 0 never passes as fully loaded.
    bundle.abAssetCount = WebGLAssetBundleManifest::GetABAssetCount(bundleName);
    bundle.isNativeData = WebGLAssetBundleManifest::IsNativeData(bundleName);
    bundle.reqFrame = SRPTime::GetFrameCount();
    ListDependencies(bundle);
    QueueDownload(bundle, priority);
    return bundle;
}

WebGLAssetPools::AssetItem& WebGLAssetPools::AddAsset(AssetBundleItem& bundle, std::string_view assetName,
                                                      LoadPriority priority, MemoryTag tag) {
    AssetItem& item = *assetItems.Acquire();
    bundle.assets.emplace(assetName, &item);
    // Stops the idle time of the bundle, so that a small device does not close it for idleness
    // while this asset is on its way.
    bundle.lastLoadAssetEndTime = 0;
    item.ownABItem = &bundle;
    item.assetName = assetName;
    item.loadState = LoadState::WaitLoad;
    item.memoryTag = tag;
    item.reqFrame = SRPTime::GetFrameCount();
    if (const WebGLBaseRes* baseRes = WebGLBundleCache::GetBaseRes()) {
        item.unloadPolicy = baseRes->GetAssetUnloadPolicy(bundle.bundleName, assetName);
    }
    // Steal qualifies in any pool, while other priorities up to Normal qualify only in a pool of
    // game objects. A Normal load in any other pool is therefore synchronous.
    const bool isInNoHurry =
        priority == LoadPriority::Steal || (priority <= LoadPriority::Normal && setting.isGameObject);
    item.isAsyncLoad = isInNoHurry && !bundle.isNativeData && !WebGLBundleCache::IsBundleDontDestory(bundle.bundleName);
    item.isLoadPrefabLod = setting.isGameObject && priority != LoadPriority::LogicSync &&
                           !WebGLBundleCache::IsBundleDontDestory(bundle.bundleName) &&
                           UILods::IsNeedLoadPrefabLod(bundle.bundleName, assetName);

    // Add also stores the priority in the record.
    waitLoadLists.Add(item, priority);
    // The item is scanned from the start, so a load that fails is taken off this list by the
    // unload pass.
    waitUnloadAssetList.Add(item);
    WebGLProfiles::Notify(&WebGLBaseProfile::OnLoadStart, bundle.bundleName, assetName, ToUnderlying(priority),
                          item.isAsyncLoad);
    return item;
}

/// Gives nothing back to the bundle cache.
void WebGLAssetPools::RemoveBundle(AssetBundleItem& bundle) {
    while (!bundle.assets.empty()) {
        RemoveAsset(*bundle.assets.begin()->second);
    }
    ForgetDependencies(bundle);
    waitDownloadList.Remove(bundle);
    waitUnloadABList.Remove(bundle);
    // The key is read from the record, so this has to come before the reset.
    abDic.erase(bundle.bundleName);
    bundleItems.ResetAndRelease(&bundle);
}

// Drops the record only. UnloadAsset disposes of the asset and corrects the statistics before it
// calls this.
void WebGLAssetPools::RemoveAsset(AssetItem& item) {
    // A request under way is counted in its bundle, and TryCloseBundle refuses while that count is
    // above zero.
    if (item.assetBundleRequest) {
        --item.ownABItem->asyncLoadingAssetCount;
    }
    waitLoadLists.Remove(item);
    waitUnloadAssetList.Remove(item);
    if (const auto found = item.ownABItem->assets.find(item.assetName); found != item.ownABItem->assets.end()) {
        item.ownABItem->assets.erase(found);
    }
    assetItems.ResetAndRelease(&item);
}

}  // namespace Lightfoot
