// How WebGLAssetPools takes assets out of open bundles, within its budgets.

#include "client/assets/attach/mesh_attach.h"
#include "client/assets/lods/ui_lods.h"
#include "client/assets/materials/material_attach.h"
#include "client/assets/pools/webgl_asset_pools.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

/// For the base resources, which keep the attached assets of some templates.
std::vector<int> ListAttachedGuids(GameObject& prefab) {
    std::vector<AttachAsset> attached;
    if (const Handle<MaterialAttach> attach = prefab.GetComponent<MaterialAttach>()) {
        attach->ListAttachAssets(attached);
    }
    if (const Handle<MeshAttach> attach = prefab.GetComponent<MeshAttach>()) {
        attach->ListAttachAssets(attached);
    }
    std::vector<int> guids;
    for (const AttachAsset& asset : attached) {
        guids.push_back(asset.guidStrId);
    }
    return guids;
}

void ReportToProfiles(const AssetPoolDetail::AssetItem& item) {
    const AssetPoolDetail::AssetBundleItem& bundle = *item.ownABItem;
    // If the bundle was requested in frame 100 and opened in 130, an asset requested in 110 and
    // finished in 135 reports 20 frames of download and 5 of loading. An asset requested in frame
    // 130 or later reports no download frames, and its whole wait counts as loading.
    const bool waitedForBundle = item.reqFrame >= bundle.reqFrame && item.reqFrame < bundle.reqSuccFrame;
    const int downloadFrames = waitedForBundle ? bundle.reqSuccFrame - item.reqFrame : 0;
    WebGLProfiles::Notify(&WebGLBaseProfile::OnLoadAsset, bundle.bundleName, item.assetName, item.asset.Get(),
                          item.mem);
    WebGLProfiles::Notify(&WebGLBaseProfile::OnLoadComplete, bundle.bundleName, item.assetName, downloadFrames,
                          SRPTime::GetFrameCount() - downloadFrames - item.reqFrame);
}

}  // namespace

void WebGLAssetPools::UpdateLoadAsset(LoadPriority priority) {
    int startedFromList = 0;
    RLinkedListNode<AssetItem*>* node = waitLoadLists[priority].First();
    while (node && !IsOverBudget(priority, startedFromList)) {
        AssetItem& item = *node->Value;
        // Taken before the item is handled, because FinishLoad removes the item's node from the
        // list. A null Ref afterwards could mean either the end of the list or a node that has
        // gone meanwhile, so wasLast records beforehand which it is.
        const Ref<RLinkedListNode<AssetItem*>> next = node->Next;
        const bool wasLast = !next;
        // Assets whose bundle is not open yet are passed over and do not hold up those behind
        // them.
        if (item.ownABItem->assetBundle.IsHeld()) {
            // The budgets are charged only on leaving WaitLoad, so an asynchronous load that takes
            // several passes counts once.
            if (item.loadState == LoadState::WaitLoad) {
                item.loadState = LoadState::Loading;
                ++startedFromList;
                ++curTotalLoadCount;
                ++state.curTotalPoolsLoadCountInFrame;
            }
            if (item.isLoadPrefabLod && !UILods::IsPrefabLodLoadComplete(item.ownABItem->bundleName, item.assetName)) {
                // Ends the whole pass, so a template that waits for its packs holds up everything
                // behind it. It stays in the list as Loading, and a later pass asks again without
                // charging it twice.
                return;
            }
            if (IsReadyToFinish(item)) {
                FinishLoad(item);
            }
        }
        // A hook may have cancelled or loaded the next one. Starting over is safe: no load is started twice.
        node = next || wasLast ? next.Get() : waitLoadLists[priority].First();
    }
}

bool WebGLAssetPools::IsOverBudget(LoadPriority priority, int startedFromList) const {
    if (!state.isUseBudgetLimit || priority > LoadPriority::UIRenderSync) {
        return false;
    }
    // Checked before each turn, so a count stops at its limit: with the default setting a priority
    // in the first budget group starts one load per pass, even if the pool's total of 10 is far
    // off. Priorities above UIRenderSync ignore all three limits.
    return state.curTotalPoolsLoadCountInFrame >= maxTotalPoolsLoadCountInFrame ||
           curTotalLoadCount >= setting.maxTotalLoadCountInFrame ||
           startedFromList >= setting.maxLoadCountInFrames[ToUnderlying(GetBudgetGroup(priority))];
}

/// Starts the request of an asynchronous load.
bool WebGLAssetPools::IsReadyToFinish(AssetItem& item) {
    if (!item.isAsyncLoad) {
        // A synchronous load needs no preparation, since FinishLoad takes the asset from the
        // bundle on the spot.
        return true;
    }
    // The stored request keeps later passes from starting another. The count raised here is
    // lowered again in FinishLoad, when the request is taken out.
    if (!item.assetBundleRequest) {
        item.assetBundleRequest = item.ownABItem->assetBundle.Get()->LoadAssetAsync(item.assetName, *assetType);
        ++item.ownABItem->asyncLoadingAssetCount;
    }
    return item.assetBundleRequest->IsDone();
}

void WebGLAssetPools::FinishLoad(AssetItem& item) {
    AssetBundleItem& bundle = *item.ownABItem;
    const BundlePtr opened = bundle.assetBundle.Get();
    // The item leaves the list before any hook below runs, so a hook that leads back into
    // UpdateLoadAsset cannot finish it a second time.
    waitLoadLists.Remove(item);
    if (const std::optional<AssetBundleRequest> request = std::exchange(item.assetBundleRequest, std::nullopt)) {
        --bundle.asyncLoadingAssetCount;
        item.asset = request->GetAsset();
    } else {
        item.asset = opened->LoadAsset(item.assetName, *assetType);
    }
    item.loadState = item.asset ? LoadState::LoadSucc : LoadState::LoadFail;
    item.lastReleaseTime = SRPTime::GetFrameTime();
    bundle.lastLoadAssetEndTime = item.lastReleaseTime;
    if (!item.asset) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[WebGLAssetPools] UpdateLoadAsset 加载失败 {0}, {1}, {2}, {3}", bundle.bundleName,
                      item.assetName, opened->GetBundleName(), assetType->GetName()));
        // A failed load ends here, so memory, statistics and loadedAssetCount cover only assets
        // that really came.
        return;
    }

    // The open bundle may hand out the same template that was unloaded earlier and still waits to
    // be destroyed. Without this it would be destroyed while in use again.
    bundle.delayDestorys.Remove(item.asset);
    CountLoaded(item);
    if (WebGLBaseRes* baseRes = WebGLBundleCache::GetBaseRes(); baseRes && setting.isGameObject) {
        // ListAttachedGuids is passed as a function, so the template's components are searched
        // only if the base resources call it.
        baseRes->OnLoadGameObject(item.assetName, item.asset.As<GameObject>(), ListAttachedGuids);
    }
    if (setting.assetPool) {
        setting.assetPool->OnLoadAsset(bundle.bundleName, item.assetName, *opened, item.asset);
    }
    if (++bundle.loadedAssetCount > bundle.abAssetCount) {
        Log::Error("[WebGLAssetPools] BigBug!!!, UpdateLoadAsset 加载的Asset数量超出记录的大小 {0}, {1}, {2}, {3}",
                   bundle.bundleName, item.assetName, bundle.loadedAssetCount, bundle.abAssetCount);
    }
    // Once as many assets are loaded as the manifest lists, the bundle has no more to give and may
    // be closed.
    if (bundle.loadedAssetCount >= bundle.abAssetCount) {
        TryCloseBundle(bundle);
    }
    ReportToProfiles(item);
}

void WebGLAssetPools::CountLoaded(AssetItem& item) {
    // Measured once and kept in the item, so that every sum below, and the report to the profiles
    // afterwards, uses the same figure.
    item.mem = WebGLMemory::CalcAssetMemSize(item.asset);
    WebGLMemory::AddGraphicMem(item.mem);
    WebGLMemory::IncMemoryTagSize(item.memoryTag, item.mem);
    ++statistics.assetCount;
    statistics.assetSize += item.mem;
    ++statistics.totalLoadAssetTimes;
    statistics.totalLoadAssetSize += item.mem;
    ++state.globalStatistics.totalPoolLoadAssetTimes;
    state.globalStatistics.totalPoolLoadAssetSize += item.mem;
    if (item.unloadPolicy != WebGLMemory::AssetUnloadPolicy::Normal) {
        ++state.globalStatistics.totalAssetMemPolicyCount;
    }
}

}  // namespace Lightfoot
