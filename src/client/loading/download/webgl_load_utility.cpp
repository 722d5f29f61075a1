/*
 * Queues requests for asset bundles by priority and starts them within limits on count and bytes.
 * Requests for one bundle share a LoadItem, which stays in loadingDic until Finish and in a wait
 * list only while it is not being downloaded. Update walks the lists from the highest priority
 * down. TryAdmit takes an item off its list and charges it to the limits, OnDownloadFail puts it
 * back, and OnDownloadComplete caches the bundle and answers every requester. Initialize must come
 * first, as requests made before it are dropped without a callback.
 */
#include "client/loading/download/webgl_load_utility.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "base/state_text.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/download_queue.h"
#include "client/loading/download/transfers.h"
#include "client/loading/download/webgl_download_handlers.h"
#include "client/loading/download/webgl_native_data_load.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {

using namespace Downloads;

namespace {

constexpr int kMinTimeoutSeconds = 15;
constexpr int kSlowestBytesPerSecond = 70000;
constexpr int kFallbackByteLimit = 102400;
constexpr int kBytesPerKb = 1024;

// A new player's first downloads get fewer connections, so that each is done sooner.
constexpr int kNewPlayerBelowLevel = 10;
constexpr int kNewPlayerCountLimit = 10;
constexpr int kLastLevelOfEagerLoading = 3;

// Indexed by LimitCountGroup. These caps apply on top of the overall one, so a new player's limit
// of 10 is reached before a group of 12 can fill.
constexpr std::array kMaxDownloadingCountInGroup = {1, 4, 6, 8, 12};

// The reset assigns a default item, so that no callback, requester flag or retry count carries
// over from an earlier bundle.
ObjectPool<LoadItem> loadObjectPool([](LoadItem& item) { item = {}; });

RLinkedList<LoadItem*>& GetWaitList(LoadPriority priority) {
    return queue.waitLoadPriorityQueues.at(ToUnderlying(priority));
}

// waitNode is set exactly while the item stands in the list of its loadPriority. The priority may
// therefore change only after LeaveWaitList, which uses it to find the list, and before the next
// join.
void JoinWaitList(LoadItem& item) {
    item.waitNode = GetWaitList(item.loadPriority).AddLast(&item);
}

void LeaveWaitList(LoadItem& item) {
    GetWaitList(item.loadPriority).Remove(std::exchange(item.waitNode, nullptr));
}

LoadItem* FindItem(std::string_view bundleName) {
    const auto found = queue.loadingDic.find(bundleName);
    return found != queue.loadingDic.end() ? found->second : nullptr;
}

LoadItem& AddItem(WebGLLoadUtility::BundleSource source, LoadPriority priority) {
    // A name is counted once until the queue is cleared, however often the bundle is requested
    // again.
    if (queue.downloadedAbNameSet.insert(source.bundleName).second) {
        queue.statistics.downloadedAssetBundleSize += source.size;
        ++queue.statistics.downloadedAsstetBundleCount;
    }
    LoadItem& item = *loadObjectPool.Get();
    // Assigns only the base part of the item. From here on the name must be read from the item,
    // since source has been moved from.
    static_cast<WebGLLoadUtility::BundleSource&>(item) = std::move(source);
    item.timeout = WebGLLoadUtility::CalTimeoutBySize(item.size);
    item.loadPriority = priority;
    item.frameOnAddQueue = SRPTime::GetFrameCount();
    JoinWaitList(item);
    queue.loadingDic.emplace(item.bundleName, &item);
    return item;
}

/// The item is gone before the first callback runs, so a callback may ask for the same bundle again.
void Finish(LoadItem& item, const BundlePtr& bundle, LoadResult result) {
    // The callbacks are taken out and the name is used for the erase before the item goes back to
    // the pool, because its fields cannot be relied on afterwards.
    const std::vector<LoadItem::CallbackItem> requests = std::move(item.completeItems);
    LeaveWaitList(item);
    queue.loadingDic.erase(item.bundleName);
    loadObjectPool.Release(&item);

    for (const LoadItem::CallbackItem& request : requests) {
        GuardedCall([&] { request.callback(request.loadItem, bundle, result); });
    }
}

/// An item that must wait does not hold up those behind it, which may be smaller or already on disk.
void UpdateDownloadInPriority(LoadPriority priority) {
    RLinkedList<LoadItem*>& list = GetWaitList(priority);
    if (!list.LoopBegin()) {
        return;
    }
    while (const auto* node = list.LoopNext()) {
        LoadItem& item = *node->Value;
        // A cancelled item is finished here, when its list is next walked, and not in
        // CancleDownload. Finish takes it off the very list being walked, so neither the node nor
        // the item may be touched after it.
        if (item.loadRequesterFlag == LoadRequester{}) {
            Finish(item, nullptr, LoadResult::Cancel);
        } else {
            TryStartDownload(item);
        }
    }
    list.LoopEnd();
}

// Tested between priorities, so a single priority may overshoot. With a limit of 10, an allowance
// of 5 and 8 downloads running, the pass ends once 7 synchronous loads are counted. The sums are
// 64-bit because scripts may set very large limits.
bool IsPassExhausted() {
    return int64_t{queue.syncLoadCountOnce} + WebGLLoadUtility::downloadingCount >=
           int64_t{WebGLLoadUtility::GetLimitMaxDownloadCount()} + settings.maxSyncLoadingCountOnce;
}

/// In the order of registration. Kept apart from the queue's state, because a stop does not unregister a client.
std::vector<WebGLLoadUtility::DownloadGate> downloadGates;

// One gate that holds back stops the whole pass, including the finishing of cancelled items. A
// gate may leave either function null.
bool IsHeldBack() {
    return std::ranges::any_of(downloadGates, [](const WebGLLoadUtility::DownloadGate& gate) {
        return gate.isHoldingBack && gate.isHoldingBack();
    });
}

void UpdateDownloads() {
    if (IsHeldBack()) {
        return;
    }
    queue.syncLoadCountOnce = 0;
    for (int priority = kLoadPriorityCount - 1; priority >= 0 && !IsPassExhausted(); --priority) {
        // By index: a client's download may complete at once and register another gate.
        for (size_t i = 0; i < downloadGates.size(); ++i) {
            // Copied out of the vector, since a gate registered during the call may move its
            // elements. At each priority the clients go before the bundles of this queue.
            if (const auto update = downloadGates[i].updateInPriority) {
                update(LoadPriority{priority});
            }
        }
        UpdateDownloadInPriority(LoadPriority{priority});
    }
}

}  // namespace

Settings Downloads::settings;
QueueState Downloads::queue;

namespace {

/// The settings are the scripts' and outlast a restart, as the gates do; the rest goes with the stop.
bool IsQueueInitial() {
    const QueueState initial;
    return !queue.isInitialized && queue.ipAddress.empty() && !queue.delDiskCacheFileAction &&
           std::ranges::all_of(queue.waitLoadPriorityQueues, [](const auto& list) { return list.Count() == 0; }) &&
           queue.loadingDic.empty() && queue.loadingLzmaDic.empty() && queue.downloadedAbNameSet.empty() &&
           queue.downloadSpeedRatio == initial.downloadSpeedRatio &&
           queue.curDownloadingCountInFrames == initial.curDownloadingCountInFrames && queue.downloadingByteSize == 0 &&
           queue.syncLoadCountOnce == 0 && queue.statistics == initial.statistics && queue.downloadingCount == 0 &&
           !queue.isUseUIHighPriority;
}

const ServiceStates::Entry queueEntry("WebGLLoadUtility", queue, IsQueueInitial);

}  // namespace

// Bound to fields of queue, so when Clear replaces the queue's contents these names show the fresh
// values as well.
int& WebGLLoadUtility::downloadingCount = queue.downloadingCount;
const bool& WebGLLoadUtility::isUseUIHighPriority = queue.isUseUIHighPriority;

// The item must be waiting. On false nothing has changed and it keeps its place in the list.
// Because only bytes already charged are tested, the total may pass the limit: at 4900000 of
// 5000000 a file of 3000000 still starts, and the next one waits.
bool Downloads::TryAdmit(LoadItem& item) {
    const LimitCountGroup group = WebGLLoadUtility::GetLimitCountGroup(item.loadPriority);
    // The bytes are tested before the item's own are added, or a file above the limit could never start.
    if (!WebGLLoadUtility::HasFreeSlot(group) ||
        queue.downloadingByteSize >= WebGLLoadUtility::GetLimitMaxDownloadByteSize()) {
        return false;
    }
    LeaveWaitList(item);
    // Remembered for GiveBackCharges, because the priority or the full-screen view may change
    // during the download and a group worked out anew could differ from the one charged.
    item.limitCountGroup = group;
    WebGLLoadUtility::TakeSlot(group);
    queue.downloadingByteSize += item.size;
    return true;
}

// Must run once for each successful TryAdmit, while the item is still valid. Neither
// OnDownloadComplete nor OnDownloadFail does it for the caller.
void Downloads::GiveBackCharges(const LoadItem& item) {
    WebGLLoadUtility::GiveBackSlot(item.limitCountGroup);
    queue.downloadingByteSize -= item.size;
}

void Downloads::OnDownloadComplete(LoadItem& item, const BundlePtr& bundle, LoadResult result) {
    if (!item.profiledUrl.empty()) {
        WebGLProfiles::Notify(&WebGLBaseProfile::OnDownloadComplete, item.profiledUrl, item.size);
    }
    queue.statistics.totalDownloadedAssetBundleSize += item.size;

    // The bundles of a pack were cached when it was opened.
    if (bundle && item.lzmaName.empty()) {
        WebGLBundleCache::CacheAssetBundle(item.bundleName, bundle, item.size);
    }
    // One reference for each requester, which each gives back by name when it is done with the bundle: the cache
    // counts its holders, and a requester cannot know whether others asked too. No requester, no reference.
    BundlePtr delivered;
    // Has to follow the caching, which makes the bundle available by name, and precede Finish,
    // which empties completeItems.
    for (size_t request = 0; request < item.completeItems.size(); ++request) {
        delivered = WebGLBundleCache::GetAssetBundle(item.bundleName);
    }
    Finish(item, delivered, result);
}

// Joins the list of the current priority, so a raise made during the download takes effect on the
// retry. A requester that cancelled meanwhile is also noticed once the item waits again.
void Downloads::OnDownloadFail(LoadItem& item, std::string_view useUrl) {
    ++item.retryCount;
    item.isKnownNotCached = false;
    JoinWaitList(item);
    // Tested for equality, so one item switches the URL at most once, halfway through its retries.
    if (item.retryCount == kMaxRetryCount / 2) {
        WebGLUpdateUrl::SwitchUpdateUrl(useUrl);
    }
}

void WebGLLoadUtility::Initialize(std::string_view ipAddress) {
    queue.isInitialized = true;
    queue.ipAddress = ipAddress;
    // Holds until CalcBackgroundLoadingPriority is next called.
    backgroundLoadingPriority = ThreadPriority::High;
    WebGLDownloadHandlers::Initialize();
    WebGLNativeDataLoad::Initialize();
}

void WebGLLoadUtility::Clear() {
    if (!queue.isInitialized) {
        return;
    }
    WebGLNativeDataLoad::Clear();
    WebGLDownloadHandlers::Clear();
    // The queue is already fresh when the items are released, and no callback is run for them.
    // Binding the loop to a member of the returned value keeps the whole old state alive until the
    // loop ends.
    for (const auto& [bundleName, item] : std::exchange(queue, {}).loadingDic) {
        loadObjectPool.Release(item);
    }
}

bool WebGLLoadUtility::IsInitialized() {
    return queue.isInitialized;
}

void WebGLLoadUtility::Update() {
    if (queue.isInitialized) {
        UpdateDownloads();
        WebGLDownloadHandlers::Update();
    }
}

// Walks this one list at once instead of at the next Update. Neither the gates nor the limit on a
// pass is consulted.
void WebGLLoadUtility::FlushWxSyncReqDownload() {
    UpdateDownloadInPriority(LoadPriority::WxSync);
}

void WebGLLoadUtility::AddDownloadGate(DownloadGate gate) {
    // A gate equal to a registered one is ignored, so registering again after a restart does not
    // make it run twice.
    if (std::ranges::find(downloadGates, gate) == downloadGates.end()) {
        downloadGates.push_back(gate);
    }
}

void WebGLLoadUtility::DownloadAssetBundle(std::string_view bundleName, BundleCallback callback, LoadPriority priority,
                                           LoadRequester requester, ILoadItem* loadItem) {
    if (!queue.isInitialized) {
        return;
    }
    const auto info = WebGLAssetBundleManifest::TryGetInfo(bundleName);
    if (!info) {
        callback(loadItem, nullptr, LoadResult::NotExists);
        return;
    }
    BundleSource source{std::string(bundleName), info->md5, info->size, info->lzmaName, info->isNativeData};
    ReqDownloadAssetBundle(std::move(source), std::move(callback), priority, requester, loadItem);
}

// The callback may run before this returns, with NotExists for a source lacking a name or md5, or
// with Succ for a bundle already open. Otherwise it waits for Finish.
void WebGLLoadUtility::ReqDownloadAssetBundle(BundleSource source, BundleCallback callback, LoadPriority priority,
                                              LoadRequester requester, ILoadItem* loadItem) {
    Require(IsIndexOf(ToUnderlying(priority), queue.waitLoadPriorityQueues), "There is no such load priority");
    if (!queue.isInitialized) {
        return;
    }
    if (source.bundleName.empty() || source.md5.empty()) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[WebGLLoadUtility] DownloadAssetBundle失败，加载的bundle不在manifest中 bundleName={0}, md5={1}",
                      source.bundleName, source.md5));
        callback(loadItem, nullptr, LoadResult::NotExists);
        return;
    }

    // Such a request is there to fill the host's cache, which an open bundle says nothing about.
    const bool isForHostCache = priority == LoadPriority::StealLow && !WebGLLoadCache::IsUseCache();
    // This lookup takes the requester's reference, as OnDownloadComplete does for each one that
    // had to wait.
    if (const BundlePtr open = isForHostCache ? nullptr : WebGLBundleCache::GetAssetBundle(source.bundleName)) {
        callback(loadItem, open, LoadResult::Succ);
        return;
    }

    LoadItem* item = FindItem(source.bundleName);
    if (item) {
        // The new source is dropped here. The item keeps the md5 and size of the first request,
        // and its priority can only rise.
        TryChangeDownloadPriority(item->bundleName, priority);
    } else {
        item = &AddItem(std::move(source), priority);
    }
    // Many bundles may wait for one dependency.
    if (HasAny(item->loadRequesterFlag, requester & ~LoadRequester::Dependence)) {
        Log::Error("[WebGLLoadUtility] BigBug!!!, 同个模块在请求相同的资源加载 {0}, {1}, {2}", item->bundleName,
                   ToUnderlying(item->loadRequesterFlag), requester);
    }
    item->loadRequesterFlag |= requester;
    item->completeItems.push_back({std::move(callback), loadItem});
}

// Clears only the flag. The callback stays and is still answered, with Cancel if no requester is
// left when the waiting item is reached, or with the result if others still want the bundle. A
// download already started runs on, as it stands in no wait list.
void WebGLLoadUtility::CancleDownload(std::string_view bundleName, LoadRequester requester) {
    if (LoadItem* item = FindItem(bundleName)) {
        item->loadRequesterFlag &= ~requester;
    }
}

void WebGLLoadUtility::TryChangeDownloadPriority(std::string_view bundleName, LoadPriority newPriority) {
    Require(newPriority < LoadPriority::MaxPriorityCount, "There is no such load priority");
    LoadItem* item = FindItem(bundleName);
    if (!item || item->loadPriority >= newPriority) {
        return;
    }
    // Read before LeaveWaitList clears the node. An item being downloaded must not rejoin a list,
    // or it could be started a second time.
    const bool isWaiting = item->waitNode != nullptr;
    LeaveWaitList(*item);
    item->loadPriority = newPriority;
    if (isWaiting) {
        JoinWaitList(*item);
    }
}

int WebGLLoadUtility::GetLimitMaxDownloadCount() {
    // At least 1, so that a ratio of 0 cannot stop all downloads. A ratio of 0.5 with a maximum of
    // 30 gives 15, which is cut to 10 below level 10.
    const int limit = std::max(1, ToInt(queue.downloadSpeedRatio * static_cast<float>(settings.maxDownloadingCount)));
    return WebGLGameEngineEvent::roleLevel < kNewPlayerBelowLevel ? std::min(limit, kNewPlayerCountLimit) : limit;
}

int WebGLLoadUtility::GetLimitMaxDownloadByteSize() {
    const int limit = ToInt(queue.downloadSpeedRatio * static_cast<float>(settings.maxDownloadingByteSize));
    // A limit of 0 would make the byte test in TryAdmit refuse everything, even with nothing under
    // way.
    return limit < 1 ? kFallbackByteLimit : limit;
}

// In whole seconds: 2100000 bytes get 30, while 700000 would get 10 and are raised to 15.
int WebGLLoadUtility::CalTimeoutBySize(int size) {
    return std::max(kMinTimeoutSeconds, size / kSlowestBytesPerSecond);
}

// Relies on the numeric order of LoadPriority, so a new priority falls into a group by its
// position. The order of the tests matters too: UISprite and above are settled before the
// full-screen view is considered, while SceneActorHigh drops from High to Low behind such a view.
LimitCountGroup WebGLLoadUtility::GetLimitCountGroup(LoadPriority priority) {
    if (priority >= LoadPriority::RenderSync) {
        return LimitCountGroup::Sync;
    }
    if (priority >= LoadPriority::UISprite) {
        return LimitCountGroup::High;
    }
    if (priority <= LoadPriority::Steal) {
        return LimitCountGroup::Steal;
    }
    // Behind a full-screen view nobody sees the scene and its actors.
    if (priority <= LoadPriority::Low || WebGLGameEngineEvent::isInFullScreenView) {
        return LimitCountGroup::Low;
    }
    return priority == LoadPriority::SceneActorHigh ? LimitCountGroup::High : LimitCountGroup::Middle;
}

// Both limits are read afresh. If the overall one falls below the number running, those downloads
// go on and new ones wait.
bool WebGLLoadUtility::HasFreeSlot(LimitCountGroup group) {
    const int index = ToUnderlying(group);
    return queue.curDownloadingCountInFrames.at(index) < kMaxDownloadingCountInGroup[index] &&
           downloadingCount < GetLimitMaxDownloadCount();
}

// Does not test the limits, so HasFreeSlot has to be asked first. Each slot is to be returned with
// the same group.
void WebGLLoadUtility::TakeSlot(LimitCountGroup group) {
    ++queue.curDownloadingCountInFrames.at(ToUnderlying(group));
    ++queue.statistics.totaDownloadCount;
    ++downloadingCount;
}

void WebGLLoadUtility::GiveBackSlot(LimitCountGroup group) {
    --queue.curDownloadingCountInFrames.at(ToUnderlying(group));
    downloadingCount = WrappingAdd(downloadingCount, -1);
}

void WebGLLoadUtility::SetIsUseUIHighPriority(bool value) {
    queue.isUseUIHighPriority = value;
}

// Scales both the count and the byte limit from the next admission on. Unlike the settings below,
// it is kept in the queue and returns to its default on Clear.
void WebGLLoadUtility::SetDoloadSpeedRatio(float ratio) {
    queue.downloadSpeedRatio = ratio;
}

void WebGLLoadUtility::SetMaxDownloadCount(int count) {
    settings.maxDownloadingCount = count;
}

void WebGLLoadUtility::SetMaxDownloadKbSize(int kb) {
    // 5000 becomes 5120000 bytes.
    settings.maxDownloadingByteSize = WrappingMultiply(kb, kBytesPerKb);
}

void WebGLLoadUtility::SetBusyQueueDownloadingCount(int count) {
    settings.busyQueueDownloadingCount = count;
}

void WebGLLoadUtility::SetMaxSynLoadCountOnce(int count) {
    settings.maxSyncLoadingCountOnce = count;
}

void WebGLLoadUtility::SetIsUseSyncLoadFromWxCache(bool value) {
    settings.isUseSyncLoadFromWxCache = value;
}

// Kept in the queue, so Clear drops it and it has to be set again. Until then DelDiskCacheFile
// does nothing.
void WebGLLoadUtility::SetDelDiskCacheFileAction(std::function<void(const std::string&)> action) {
    queue.delDiskCacheFileAction = std::move(action);
}

void WebGLLoadUtility::DelDiskCacheFile(const std::string& name) {
    if (queue.delDiskCacheFileAction) {
        queue.delDiskCacheFileAction(name);
    }
}

// Works from the current role level and view, so it must be called again after either changes.
// Level 3 gives High whatever the view, and level 4 gives Normal behind a full-screen view and Low
// otherwise.
void WebGLLoadUtility::CalcBackgroundLoadingPriority() {
    if (WebGLGameEngineEvent::roleLevel <= kLastLevelOfEagerLoading) {
        backgroundLoadingPriority = ThreadPriority::High;
    } else {
        backgroundLoadingPriority =
            WebGLGameEngineEvent::isInFullScreenView ? ThreadPriority::Normal : ThreadPriority::Low;
    }
}

const WebGLLoadUtility::Statistics& WebGLLoadUtility::GetStatistics() {
    return queue.statistics;
}

// Includes bundles being downloaded as well as those waiting. The names are copies, so they
// outlast the items.
std::vector<std::string> WebGLLoadUtility::GetQueuedBundleNames() {
    std::vector<std::string> names;
    names.reserve(queue.loadingDic.size());
    for (const auto& [bundleName, item] : queue.loadingDic) {
        names.push_back(bundleName);
    }
    return names;
}

int WebGLLoadUtility::GetRequestsUnderWayCount() {
    return Downloads::GetRequestsUnderWay();
}

}  // namespace Lightfoot
