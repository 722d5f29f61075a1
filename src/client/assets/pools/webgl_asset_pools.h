#pragma once

#include <cstdint>
#include <string_view>

#include "base/service_states.h"
#include "client/assets/pools/asset_pool_items.h"
#include "client/assets/pools/asset_pool_setting.h"

namespace Lightfoot {

/// Loads, shares and ages the assets of one class. Every typed pool owns one. Main thread only.
///
/// Each asset that is handed out carries one reference, to be given back with ReleaseAsset. A caller that gets none
/// asks again in a later pass, until IsLoadAssetFail says to stop, and cancels when it loses interest. An asset without
/// references lives on for a time that grows with its use, and is unloaded when memory calls for it. An asset's name
/// may be given in any case of letters, as its bundle takes it.
class WebGLAssetPools {
public:
    using Setting = AssetPoolSetting;
    using MemoryTag = WebGLMemory::MemoryTag;

    /// For the statistics display. Sizes are in bytes; the totals count every load since the start.
    struct Statistics {
        int assetCount = 0;
        int64_t assetSize = 0;
        int totalLoadAssetTimes = 0;
        int64_t totalLoadAssetSize = 0;
    };

    /// The same for all pools together.
    struct GlobalStatistics {
        int totalAssetMemPolicyCount = 0;
        int totalPoolLoadAssetTimes = 0;
        int64_t totalPoolLoadAssetSize = 0;

        bool operator==(const GlobalStatistics&) const = default;
    };

    WebGLAssetPools() = default;
    WebGLAssetPools(const WebGLAssetPools&) = delete;
    WebGLAssetPools& operator=(const WebGLAssetPools&) = delete;

    void Initialize(const ObjectClass& type, const Setting& poolSetting);

    /// One pass: unloads, downloads and loads, each within its budget.
    void Update();

    /// Forgets everything and gives nothing back, for a restart, at which the bundle cache is emptied too.
    void Destroy();

    /// Returns whether work was queued. From RenderSync up the work is also done at once, as far as it can be, and
    /// only an asset that was there already gives false. A failed bundle is fetched again only when that is asked for.
    bool TryLoadAsset(std::string_view bundleName, std::string_view assetName, LoadPriority loadPriority,
                      bool isRetryDownloadAgain = false, MemoryTag memoryTag = MemoryTag::Defualt);

    Handle<Object> TryGetAsset(std::string_view bundleName, std::string_view assetName);

    /// An asset that is there already is booked to `memoryTag` from now on.
    Handle<Object> TryGetOrLoadAsset(std::string_view bundleName, std::string_view assetName, LoadPriority loadPriority,
                                     bool isRetryDownloadAgain = false, MemoryTag memoryTag = MemoryTag::Defualt);

    void ReleaseAsset(std::string_view bundleName, std::string_view assetName);

    bool IsExistsAsset(std::string_view bundleName, std::string_view assetName) const;
    bool IsLoadAssetFail(std::string_view bundleName, std::string_view assetName) const;
    int GetRefCount(std::string_view bundleName, std::string_view assetName) const;

    /// Only ever raises it.
    void TryChangeLoadPriority(std::string_view bundleName, std::string_view assetName, LoadPriority newLoadPriority);

    /// Cancels a load that is not asynchronous, and with a bundle's last asset its download.
    void TryCancleLoadAsset(std::string_view bundleName, std::string_view assetName);

    const Statistics& GetStatistics() const { return statistics; }
    static const GlobalStatistics& GetGlobalStatistics();
    static int GetTotalPoolWaitDownloadCount() { return decltype(waitDownloadList)::countOfAllPools; }
    static int GetTotalPoolWaitLoadCount() { return decltype(waitLoadLists)::countOfAllPools; }

    /// Renews the budget that all pools share. Each loading pass begins with this.
    static void ClearInEveryFrame();
    /// The stop of what the pools share: sets it all back to its first value.
    static void DestroyGlobalPoolData();

    /// Off while a loading view covers the screen; the stop turns it on again.
    static void SetUseBudgetLimit(bool isUse);

    static constexpr int maxTotalPoolsLoadCountInFrame = 20;

private:
    using AssetItem = AssetPoolDetail::AssetItem;
    using AssetBundleItem = AssetPoolDetail::AssetBundleItem;
    using DepAbItem = AssetPoolDetail::DepAbItem;
    using LoadState = AssetPoolDetail::LoadState;

    // Records and requests: webgl_asset_pools.cpp.
    AssetBundleItem* FindBundle(std::string_view bundleName) const;
    AssetItem* FindAsset(std::string_view bundleName, std::string_view assetName) const;
    AssetBundleItem& AddBundle(std::string_view bundleName, LoadPriority priority);
    AssetItem& AddAsset(AssetBundleItem& bundle, std::string_view assetName, LoadPriority priority, MemoryTag tag);
    void RemoveBundle(AssetBundleItem& bundle);
    void RemoveAsset(AssetItem& item);
    void RaisePriority(AssetBundleItem& bundle, LoadPriority priority);
    void RaisePriority(AssetItem& item, LoadPriority priority);
    Handle<Object> Use(AssetItem& item);

    // Bundles: asset_pool_downloads.cpp.
    void ListDependencies(AssetBundleItem& bundle);
    void ForgetDependencies(AssetBundleItem& bundle);
    void LetGoOfDependencies(AssetBundleItem& bundle);
    static LoadState RequestDependencies(AssetBundleItem& bundle);
    void QueueDownload(AssetBundleItem& bundle, LoadPriority priority);
    void UpdateDownload(LoadPriority priority);
    void StartDownload(AssetBundleItem& bundle);
    void OnBundleAvailable(AssetBundleItem& bundle, const BundlePtr& opened);
    void OnDownloadFailed(AssetBundleItem& bundle, LoadResult result);
    void UpdateRetries();

    // Assets: asset_pool_loads.cpp.
    void UpdateLoadAsset(LoadPriority priority);
    bool IsOverBudget(LoadPriority priority, int startedFromList) const;
    bool IsReadyToFinish(AssetItem& item);
    void FinishLoad(AssetItem& item);
    void CountLoaded(AssetItem& item);

    // Ageing: asset_pool_unloads.cpp. The two Visit functions return what their work has cost.
    bool HasLivedOut(const AssetItem& item) const;
    void UpdateUnloads();
    int VisitForUnload(AssetItem& item);
    int VisitForUnload(AssetBundleItem& bundle);
    void UnloadAsset(AssetItem& item);
    void InternalUnloadAsset(AssetItem& item);
    bool TryCloseBundle(AssetBundleItem& bundle);

    /// What all pools share for one run.
    struct State {
        bool isUseBudgetLimit = true;
        int curTotalPoolsLoadCountInFrame = 0;
        GlobalStatistics globalStatistics;

        bool operator==(const State&) const = default;
    };

    static State state;
    static const Base::ServiceStates::Entry stateEntry;

    const ObjectClass* assetType = nullptr;  ///< Null while the pool is stopped.
    Setting setting;
    Statistics statistics;
    int curTotalLoadCount = 0;

    Arena<AssetBundleItem> bundleItems;
    Arena<AssetItem> assetItems;
    Arena<DepAbItem> depItems;

    StringMap<AssetBundleItem*> abDic;
    WaitLists<AssetBundleItem> waitDownloadList;
    WaitLists<AssetItem> waitLoadLists;
    std::vector<Ref<AssetBundleItem>> downloadFailList;
    ScanList<AssetBundleItem> waitUnloadABList;
    ScanList<AssetItem> waitUnloadAssetList;
    std::vector<Handle<Object>> waitDelayDestroyList;
};

}  // namespace Lightfoot
