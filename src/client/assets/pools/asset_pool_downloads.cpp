// How WebGLAssetPools gets its bundles, and those that they depend on.

#include "client/assets/pools/webgl_asset_pools.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr float kUrgentRetrySeconds = 0.1f;
constexpr float kRetrySeconds = 1.0f;

/// A download's callback, which hands the bundle straight back when the record that asked for it is gone.
template <class Item, class Receive>
BundleCallback DeliverTo(Item& item, Receive receive) {
    // The name is copied into the callback because the release below needs it when the record can
    // no longer be read.
    return [target = Ref<Item>(&item), name = item.bundleName, receive](ILoadItem*, const BundlePtr& opened,
                                                                        LoadResult result) {
        if (target) {
            receive(*target, opened, result);
        } else if (opened) {
            WebGLBundleCache::ReleaseAssetBundle(name);
        }
    };
}

}  // namespace

void WebGLAssetPools::ListDependencies(AssetBundleItem& bundle) {
    // Letting go first means that listing twice neither doubles the records nor leaves old bundles
    // held. The new records begin in WaitLoad, which is what makes RequestDependencies start them.
    LetGoOfDependencies(bundle);
    for (const auto& name : WebGLAssetBundleManifest::GetABDepList(bundle.bundleName)) {
        bundle.depAbItems.emplace_back(depItems.Acquire())->bundleName = name;
    }
}

void WebGLAssetPools::ForgetDependencies(AssetBundleItem& bundle) {
    // The list is emptied before the records go back, so the bundle keeps no pointer to a record
    // that may be handed out again. This method does not itself release the dependencies' bundles;
    // LetGoOfDependencies does that beforehand.
    for (DepAbItem* dependency : std::exchange(bundle.depAbItems, {})) {
        depItems.ResetAndRelease(dependency);
    }
}

void WebGLAssetPools::LetGoOfDependencies(AssetBundleItem& bundle) {
    for (DepAbItem* dependency : bundle.depAbItems) {
        dependency->bundle.Release();
    }
    ForgetDependencies(bundle);
}

/// Gives Loading until every one has ended, and then LoadSucc or LoadFail. A dependency is never tried again.
WebGLAssetPools::LoadState WebGLAssetPools::RequestDependencies(AssetBundleItem& bundle) {
    const auto receive = [](DepAbItem& dependency, const BundlePtr& opened, LoadResult) {
        dependency.loadState = opened ? LoadState::LoadSucc : LoadState::LoadFail;
        if (opened) {
            dependency.bundle.Keep(dependency.bundleName, opened);
        }
    };
    for (DepAbItem* dependency : bundle.depAbItems) {
        // UpdateDownload calls this again and again while the bundle heads its list. Only records
        // still in WaitLoad start a download, so repeated calls ask for nothing twice.
        if (dependency->loadState == LoadState::WaitLoad) {
            dependency->loadState = LoadState::Loading;
            WebGLLoadUtility::DownloadAssetBundle(dependency->bundleName, DeliverTo(*dependency, receive),
                                                  bundle.loadPriority, LoadRequester::Dependence);
        }
    }
    // The order matters: Loading is looked for first, so with one failure and two downloads under
    // way the answer stays Loading until both have ended, and only then becomes LoadFail.
    for (const LoadState state : {LoadState::Loading, LoadState::LoadFail}) {
        if (std::ranges::count(bundle.depAbItems, state, &DepAbItem::loadState) > 0) {
            return state;
        }
    }
    return LoadState::LoadSucc;
}

void WebGLAssetPools::QueueDownload(AssetBundleItem& bundle, LoadPriority priority) {
    bundle.loadState = LoadState::WaitLoad;
    waitDownloadList.Add(bundle, priority);
    waitUnloadABList.Add(bundle);
}

void WebGLAssetPools::UpdateDownload(LoadPriority priority) {
    // The head is read afresh each turn, because OnBundleAvailable may load assets, whose hooks
    // can change the list. Each turn that does not return removes its bundle, so the loop moves
    // on.
    while (AssetBundleItem* bundle = waitDownloadList[priority].FirstValue()) {
        // The first bundle holds up the rest of its list until its dependencies are in.
        const LoadState dependencies = RequestDependencies(*bundle);
        if (dependencies == LoadState::Loading) {
            return;
        }
        waitDownloadList.Remove(*bundle);
        if (dependencies == LoadState::LoadFail) {
            LetGoOfDependencies(*bundle);
            // Nothing is added to downloadFailList here, so a failed dependency brings no retry
            // from UpdateRetries.
            bundle->loadState = LoadState::LoadFail;
        } else if (const BundlePtr cached = WebGLBundleCache::GetAssetBundle(bundle->bundleName)) {
            OnBundleAvailable(*bundle, cached);
        } else {
            StartDownload(*bundle);
        }
    }
}

void WebGLAssetPools::StartDownload(AssetBundleItem& bundle) {
    const auto receive = [this](AssetBundleItem& target, const BundlePtr& opened, LoadResult result) {
        if (opened) {
            OnBundleAvailable(target, opened);
        } else {
            OnDownloadFailed(target, result);
        }
    };
    // Set before the call, so that a result delivered during the call is not overwritten with
    // Loading.
    bundle.loadState = LoadState::Loading;
    WebGLLoadUtility::DownloadAssetBundle(bundle.bundleName, DeliverTo(bundle, receive), bundle.loadPriority,
                                          setting.loadRequester);
}

void WebGLAssetPools::OnBundleAvailable(AssetBundleItem& bundle, const BundlePtr& opened) {
    bundle.assetBundle.Keep(bundle.bundleName, opened);
    bundle.loadState = LoadState::LoadSucc;
    bundle.reqSuccFrame = SRPTime::GetFrameCount();
    // Above High, waiting assets are loaded right away instead of at the next pass. The call works
    // through the whole list of that priority, not just this bundle's assets.
    if (bundle.loadPriority > LoadPriority::High) {
        UpdateLoadAsset(bundle.loadPriority);
    }
}

void WebGLAssetPools::OnDownloadFailed(AssetBundleItem& bundle, LoadResult result) {
    bundle.loadState = LoadState::LoadFail;
    // Only BadError leads to a retry; after any other result the bundle just stays in LoadFail.
    // The dependencies are not let go here, so a retry can go on using those already open.
    if (result != LoadResult::BadError) {
        return;
    }
    // With the default limit of 3 and a count that starts at 0, the first download may be followed
    // by three retries. The fourth failure logs the error and ends the attempts.
    if (bundle.downloadRetryCount >= setting.maxDownloadRetryCount) {
        Log::Error("[WebGLAssetPools] UpdateDownloading 下载失败 {0} {1}", bundle.bundleName,
                   bundle.downloadRetryCount);
        return;
    }
    ++bundle.downloadRetryCount;
    const float delay = bundle.loadPriority >= LoadPriority::High ? kUrgentRetrySeconds : kRetrySeconds;
    bundle.downloadNextRetryTime = SRPTime::GetFrameTime() + delay;
    downloadFailList.emplace_back(&bundle);
}

void WebGLAssetPools::UpdateRetries() {
    // Walking from the back lets an entry be erased without shifting those still to be visited.
    for (size_t index = downloadFailList.size(); index-- > 0;) {
        AssetBundleItem* bundle = downloadFailList[index].Get();
        // Only a living record whose time has not come is kept. An entry whose record is gone
        // falls through and is erased.
        if (bundle && SRPTime::GetFrameTime() < bundle->downloadNextRetryTime) {
            continue;
        }
        downloadFailList.erase(downloadFailList.begin() + index);
        // A request may have queued it again meanwhile.
        if (bundle && bundle->loadState == LoadState::LoadFail) {
            QueueDownload(*bundle, bundle->loadPriority);
        }
    }
}

}  // namespace Lightfoot
