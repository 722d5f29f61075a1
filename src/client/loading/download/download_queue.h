#pragma once

// What the files that make up WebGLLoadUtility share. Nothing outside this folder includes it.

#include <array>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/shell/pools/r_linked_list.h"

namespace Lightfoot::Downloads {

inline constexpr int kMaxRetryCount = 15;

/// One bundle, for as long as it waits or downloads. A download holds it by Ref, and so notices a restart.
struct LoadItem : Pooled, WebGLLoadUtility::BundleSource {
    struct CallbackItem {
        BundleCallback callback;
        ILoadItem* loadItem = nullptr;
    };

    std::string_view GetExtension() const { return isNativeData ? ".txt" : ""; }

    int timeout = 0;
    int retryCount = 0;
    int lastDownloadedBytes = 0;
    int frameOnAddQueue = 0;
    bool skipDiskCache = false;

    /// Spares a long queue a look at the disk for every item in every pass. Only its own download can change that.
    bool isKnownNotCached = false;

    LoadPriority loadPriority = LoadPriority::Normal;
    LoadRequester loadRequesterFlag{};

    /// The group that is charged while it downloads.
    LimitCountGroup limitCountGroup = LimitCountGroup::Max;

    /// Null unless it is in a wait list.
    RLinkedListNode<LoadItem*>* waitNode = nullptr;

    /// The URL under which the profiler waits for the end of this download, if it does.
    std::string profiledUrl;
    std::vector<CallbackItem> completeItems;
};

/// What the scripts tune. It outlasts a restart.
struct Settings {
    int maxDownloadingCount = 20;
    int maxDownloadingByteSize = 10 << 20;
    int busyQueueDownloadingCount = 10;
    int maxSyncLoadingCountOnce = 10;
    bool isUseSyncLoadFromWxCache = true;
};

struct QueueState {
    bool isInitialized = false;
    std::string ipAddress;
    std::function<void(const std::string&)> delDiskCacheFileAction;

    std::array<RLinkedList<LoadItem*>, kLoadPriorityCount> waitLoadPriorityQueues;

    /// Every item, waiting or in flight, by its bundle's name.
    StringMap<LoadItem*> loadingDic;

    /// The items that wait for one pack, by the pack's name.
    StringMap<std::vector<Ref<LoadItem>>> loadingLzmaDic;
    StringSet downloadedAbNameSet;

    float downloadSpeedRatio = 1;
    std::array<int, ToUnderlying(LimitCountGroup::Max)> curDownloadingCountInFrames{};
    int64_t downloadingByteSize = 0;

    /// The downloads under way, those that other loaders start under the queue's limits among them.
    int downloadingCount = 0;
    bool isUseUIHighPriority = false;

    /// Bundles taken from the host's cache in this pass.
    int syncLoadCountOnce = 0;
    WebGLLoadUtility::Statistics statistics;
};

extern Settings settings;
extern QueueState queue;

/// Takes the item out of its wait list and charges it to the limits, if they have room.
bool TryAdmit(LoadItem& item);
void GiveBackCharges(const LoadItem& item);

/// Calls the requesters back and releases the item.
void OnDownloadComplete(LoadItem& item, const BundlePtr& bundle, LoadResult result);

/// Puts the item back into its wait list.
void OnDownloadFail(LoadItem& item, std::string_view useUrl);

/// Serves a waiting item from a cache, or starts its download, or leaves it waiting.
void TryStartDownload(LoadItem& item);

}  // namespace Lightfoot::Downloads
