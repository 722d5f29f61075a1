/*
 * Keeps opened bundles in one table with a reference count each, and unloads a bundle when a
 * release brings its count to zero. CacheAssetBundle enters a bundle at zero, GetAssetBundle adds
 * a reference, and ReleaseAssetBundle takes one away, at once or later through the delayed list
 * that Update works off. Bundles that the base resources hold are marked and never unloaded by a
 * release. The totals change together with the table and the list. Initialize has to come first,
 * since nothing is cached before it.
 */
#include "client/loading/bundles/webgl_bundle_cache.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/download/game_engine_listeners.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

struct AssetBundleItem {
    /// False when the bundle was unloaded behind the cache's back.
    bool IsOpen() const { return !assetBundle->IsInvalid(); }
    // The test for unloading on behalf of a single caller. It fails for a kept bundle whatever its
    // count, because releases do not lower that count.
    bool HasOneHolder() const { return !isDontDestroy && IsOpen() && refCount == 1; }

    BundlePtr assetBundle;
    int size = 0;
    bool isNativeData = false;
    // Set by ApplyBaseRes and not cleared again while the entry lives.
    bool isDontDestroy = false;
    int refCount = 0;

    bool operator==(const AssetBundleItem&) const = default;
};

struct DelayReleaseItem {
    std::string bundleName;
    float unloadTime = 0;
    int size = 0;
    bool isOnlyTryUnloadTrue = false;

    bool operator==(const DelayReleaseItem&) const = default;
};

struct State {
    bool isInitialized = false;
    OrderedMap<std::string, AssetBundleItem> abDic;
    std::vector<DelayReleaseItem> delayReleaseList;
    std::shared_ptr<WebGLBaseRes> baseRes;
    WebGLBundleCache::Totals totals;

    bool operator==(const State&) const = default;
};

State state;
const ServiceStates::Entry stateEntry("WebGLBundleCache", state);

// The sign is 1 when an entry is added and -1 when it is taken out, so both ways pick the same
// pair of totals.
void AddToTotals(const AssetBundleItem& item, int sign) {
    WebGLBundleCache::Totals& totals = state.totals;
    (item.isNativeData ? totals.totalNativeDataBudleMemSize : totals.totalAssetBundleMemSize) +=
        int64_t{sign} * item.size;
    (item.isNativeData ? totals.totalNativeDataBudleCount : totals.totalAssetBundleCount) += sign;
}

void ApplyBaseRes(std::string_view name, AssetBundleItem& item) {
    // The flag is tested first so that a bundle's size is counted once, even if the base resources
    // arrive again. InternalUnloadAB need not subtract it, because its callers rule out kept
    // bundles.
    if (!item.isDontDestroy && WebGLBundleCache::IsBundleDontDestory(name)) {
        item.isDontDestroy = true;
        state.totals.totalABSizeInMemPolicy += item.size;
    }
}

AssetBundleItem* FindForRelease(std::string_view name) {
    AssetBundleItem* item = state.abDic.Find(name);
    // Before Initialize, and after OnGameStop has reset the state, an unknown name is expected and
    // passes without a log line.
    if (!item && state.isInitialized) {
        Log::Error("[WebGLBundleCache] BigBug!!! ReleaseAssetBundle 释放一个不存在的AB, {0}", name);
    }
    return item;
}

/// The entry goes first, because destroying its assets may come back here.
void InternalUnloadAB(std::string_view name, bool unloadAllLoadedObjects) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnUnloadAssetBundle, name);
    // The result of Take is used unchecked, so callers must have found the entry first.
    const AssetBundleItem item = *state.abDic.Take(name);
    AddToTotals(item, -1);
    item.assetBundle->Unload(unloadAllLoadedObjects);
}

void ReleaseDue(const DelayReleaseItem& due) {
    // Subtracts the size noted when the release was queued, so the total comes out even whatever
    // the manifest says by now.
    state.totals.totalDelayUnloadAbMemSize -= due.size;
    if (!due.isOnlyTryUnloadTrue) {
        WebGLBundleCache::ReleaseAssetBundle(due.bundleName);
    } else if (const AssetBundleItem* item = state.abDic.Find(due.bundleName); item && item->HasOneHolder()) {
        InternalUnloadAB(due.bundleName, true);
    }
}

}  // namespace

void WebGLBundleCache::Initialize() {
    state.isInitialized = true;
    // The first of the loading services to start, before any script can report.
    LoadingListeners::Connect();
}

void WebGLBundleCache::Update() {
    const float now = SRPTime::GetFrameTime();
    std::vector<DelayReleaseItem> due;
    // Due items leave the list before any of them is released, because an unload may queue new
    // delayed releases, and that would disturb a list still being walked.
    std::erase_if(state.delayReleaseList, [&](const DelayReleaseItem& item) {
        if (now >= item.unloadTime) {
            due.push_back(item);
        }
        return now >= item.unloadTime;
    });
    // Later requests are released first: with A and then B queued and both due, B goes before A.
    std::for_each(due.rbegin(), due.rend(), ReleaseDue);
}

void WebGLBundleCache::OnGameStop() {
    // The state is reset before anything unloads, so calls that come back meanwhile meet an empty
    // cache. Kept bundles and those with references are unloaded too, and delayed releases still
    // waiting are dropped.
    for (const auto& [name, item] : std::exchange(state, {}).abDic) {
        item.assetBundle->Unload(true);
    }
}

void WebGLBundleCache::CacheAssetBundle(std::string_view name, const BundlePtr& bundle, int size) {
    Require(bundle != nullptr, "Only an opened bundle can be cached");
    if (!state.isInitialized) {
        return;
    }
    // The first bundle under a name stays, and the second is not unloaded here.
    if (state.abDic.Contains(name)) {
        Log::Error("[WebGLBundleCache] BigBug!!! CacheAssetBundle 重复Cache, {0}", name);
        return;
    }
    WebGLProfiles::Notify(&WebGLBaseProfile::OnCacheAssetBundle, name, size);
    AssetBundleItem& item = state.abDic.Add(name, {bundle, size, bundle->IsNativeDataBundle()});
    AddToTotals(item, 1);
    ApplyBaseRes(name, item);
}

BundlePtr WebGLBundleCache::GetAssetBundle(std::string_view name) {
    AssetBundleItem* item = state.abDic.Find(name);
    if (!item) {
        return nullptr;
    }
    if (!item->IsOpen()) {
        Log::Error("[WebGLBundleCache] BigBug!!! GetAssetBundle, AssetBundle已被其他地方非法释放, {0}", name);
        return nullptr;
    }
    // Counted only after the check for an open bundle, so a caller who gets null owes no release.
    ++item->refCount;
    WebGLProfiles::Notify(&WebGLBaseProfile::OnUseBundle, name);
    return item->assetBundle;
}

BundlePtr WebGLBundleCache::PeekAssetBundle(std::string_view name) {
    const AssetBundleItem* item = state.abDic.Find(name);
    return item && item->IsOpen() ? item->assetBundle : nullptr;
}

bool WebGLBundleCache::IsExistsBundle(std::string_view name) {
    return PeekAssetBundle(name) != nullptr;
}

void WebGLBundleCache::ReleaseAssetBundle(std::string_view name) {
    AssetBundleItem* item = FindForRelease(name);
    // A kept bundle returns before its count is touched, so its releases need not match its gets.
    if (!item || item->isDontDestroy) {
        return;
    }
    // Two gets bring the count to 2. The first release leaves 1, and the second reaches 0 and
    // removes the entry, so a third would be logged as an unknown name.
    if (--item->refCount < 0) {
        Log::Error("[WebGLBundleCache] BigBug!!! ReleaseAssetBundle 释放引用小于0， {0}, {1}", name, item->refCount);
    } else if (!item->IsOpen()) {
        Log::Error("[WebGLBundleCache] BigBug!!! ReleaseAssetBundle， AssetBunle被非法释放了 {0}, {1}", name,
                   item->refCount);
    } else if (item->refCount == 0) {
        InternalUnloadAB(name, true);
    }
}

void WebGLBundleCache::TryDecAssetBundleRef(std::string_view name) {
    AssetBundleItem* item = state.abDic.Find(name);
    // A count that reaches 0 here leaves the bundle open and cached. A later get and release, from
    // 0 to 1 and back, then unloads it.
    if (item && item->IsOpen() && --item->refCount < 0) {
        Log::Error("[WebGLBundleCache] BigBug!!! TryDefAssetBundle 释放引用小于0， {0}, {1}", name, item->refCount);
    }
}

bool WebGLBundleCache::TryAssetBundleUnloadFalse(std::string_view name) {
    const AssetBundleItem* item = FindForRelease(name);
    // On false the count is unchanged and the caller still owes its release. On true the reference
    // went with the entry, so it must not be released again.
    if (!item || !item->HasOneHolder()) {
        return false;
    }
    InternalUnloadAB(name, false);
    return true;
}

void WebGLBundleCache::DelayReleaseAssetBundle(std::string_view name, float cacheTime, bool isOnlyTryUnloadTrue) {
    const int size = WebGLAssetBundleManifest::TryGetABSize(name);
    // With a frame time of 100 and a cacheTime of 5, the release happens in the first Update at
    // 105 or later. The name is copied, because the caller's view may be gone by then.
    state.delayReleaseList.push_back(
        {std::string(name), SRPTime::GetFrameTime() + cacheTime, size, isOnlyTryUnloadTrue});
    state.totals.totalDelayUnloadAbMemSize += size;
}

void WebGLBundleCache::OnBaseResInitialize(std::shared_ptr<WebGLBaseRes> baseRes) {
    // Stored before the loop, because ApplyBaseRes asks IsBundleDontDestory, which reads it.
    state.baseRes = std::move(baseRes);
    for (auto& [name, item] : state.abDic) {
        ApplyBaseRes(name, item);
    }
}

WebGLBaseRes* WebGLBundleCache::GetBaseRes() {
    // A borrowed pointer: the cache gives up its share in OnGameStop.
    return state.baseRes.get();
}

bool WebGLBundleCache::IsBundleDontDestory(std::string_view name) {
    return state.baseRes && state.baseRes->IsHoldCacheAb(name);
}

const WebGLBundleCache::Totals& WebGLBundleCache::GetTotals() {
    return state.totals;
}

}  // namespace Lightfoot
