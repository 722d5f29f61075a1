// How the assets of WebGLAssetPools age, and how they and their bundles go.

#include <algorithm>

#include "client/assets/pools/webgl_asset_pools.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "engine/assets/resources.h"
#include "engine/graphics/resources/sprite.h"
#include "engine/graphics/resources/texture.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

// Unloading is metered in units of work.
constexpr int kBudgetPerPass = 20;
constexpr int kVisitCost = 1;
constexpr int kUnloadCost = kVisitCost + 5;
constexpr int kHookCost = 5;
constexpr int kEndOfPass = kBudgetPerPass + 1;

/// The longest life, whatever its level, of an asset whose memory tag is over its warning size.
constexpr float kLifeWhileTagIsWarming = 60;

}  // namespace

ByLifeLevel AssetPoolSetting::ChooseLifeTimes() {
    switch (WebGLMemory::memoryCapacity) {
        case WebGLMemory::MemoryCapacity::Big:
            return {180, 320, 640, 1000};
        case WebGLMemory::MemoryCapacity::Normal:
            return {120, 180, 240, 300};
        case WebGLMemory::MemoryCapacity::Low:
            return {60, 120, 180, 240};
    }
    return {30, 60, 120, 180};
}

bool WebGLAssetPools::HasLivedOut(const AssetItem& item) const {
    const float idle = SRPTime::GetFrameTime() - item.lastReleaseTime;
    return item.life.HasRunOut(setting.lifeTimes, idle) ||
           (idle >= kLifeWhileTagIsWarming && WebGLMemory::IsMemoryTagWarming(item.memoryTag));
}

void WebGLAssetPools::UpdateUnloads() {
    waitUnloadAssetList.Walk(kBudgetPerPass, [this](AssetItem& item) { return VisitForUnload(item); });
    waitUnloadABList.Walk(kBudgetPerPass, [this](AssetBundleItem& bundle) { return VisitForUnload(bundle); });
    if (!waitDelayDestroyList.empty()) {
        const Handle<Object> unloaded = std::move(waitDelayDestroyList.back());
        waitDelayDestroyList.pop_back();
        Object::DestroyImmediate(unloaded);
    }
}

int WebGLAssetPools::VisitForUnload(AssetItem& item) {
    if (item.loadState == LoadState::LoadFail) {
        waitUnloadAssetList.Remove(item);
        return kVisitCost;
    }
    if (item.refCount > 0 || item.lastReleaseTime <= 0) {
        return kVisitCost;
    }
    IAssetPool* hooks = setting.assetPool;
    if (hooks && !hooks->CanUnloadAsset(item.ownABItem->bundleName, item.assetName, item.asset)) {
        return kEndOfPass;
    }
    if (!HasLivedOut(item)) {
        return kVisitCost;
    }
    if (!WebGLMemory::IsNeedUnloadAsset(item.unloadPolicy)) {
        item.life.lifeExp = 0;
        return kVisitCost;
    }
    UnloadAsset(item);
    return kUnloadCost + (hooks ? kHookCost : 0);
}

void WebGLAssetPools::UnloadAsset(AssetItem& item) {
    AssetBundleItem& bundle = *item.ownABItem;
    waitUnloadAssetList.Remove(item);
    if (setting.assetPool) {
        setting.assetPool->OnUnloadAsset(bundle.bundleName, item.assetName, item.asset);
    }
    InternalUnloadAsset(item);

    --bundle.loadedAssetCount;
    --statistics.assetCount;
    statistics.assetSize -= item.mem;
    WebGLMemory::AddGraphicMem(-item.mem);
    WebGLMemory::DecMemoryTagSize(item.memoryTag, item.mem);
    if (item.unloadPolicy != WebGLMemory::AssetUnloadPolicy::Normal) {
        --state.globalStatistics.totalAssetMemPolicyCount;
    }
    WebGLProfiles::Notify(&WebGLBaseProfile::OnUnloadAsset, bundle.bundleName, item.assetName);
    RemoveAsset(item);
}

void WebGLAssetPools::InternalUnloadAsset(AssetItem& item) {
    AssetBundleItem& bundle = *item.ownABItem;
    if (!item.asset) {
        Log::Error("[WebGLAssetPools] BigBug!!!, UpdateUnloadAsset, 资源已被其他地方释放或者加载失败？: {0} {1} {2}",
                   bundle.bundleName, waitUnloadAssetList.GetCount(), item.assetName);
        return;
    }
    const bool isTemplate = item.asset->Is<GameObject>();
    if (isTemplate && bundle.loadState != LoadState::LoadSuccButUnloadFlase) {
        bundle.delayDestorys.Add(item.asset);
    } else if (isTemplate || bundle.isNativeData) {
        Object::DestroyImmediate(item.asset);
    } else {
        if (const Sprite* sprite = item.asset->As<Sprite>(); sprite && sprite->GetTexture()) {
            Resources::UnloadAsset(sprite->GetTexture());
        }
        Resources::UnloadAsset(item.asset);
    }
}

int WebGLAssetPools::VisitForUnload(AssetBundleItem& bundle) {
    if (bundle.loadState == LoadState::LoadFail) {
        waitUnloadABList.Remove(bundle);
        return kVisitCost;
    }
    // A download that is under way will bring a cache reference, which somebody has to give back.
    if (bundle.IsOnItsWay()) {
        return kVisitCost;
    }
    if (bundle.assets.empty()) {
        if (bundle.loadState == LoadState::LoadSucc) {
            bundle.assetBundle.Release();
        }
        LetGoOfDependencies(bundle);
        RemoveBundle(bundle);
        return kUnloadCost;
    }
    const bool isAllLoaded = bundle.abAssetCount > 0 && bundle.loadedAssetCount >= bundle.abAssetCount;
    const bool isIdleOnSmallDevice =
        WebGLMemory::memoryCapacity == WebGLMemory::MemoryCapacity::Low && bundle.lastLoadAssetEndTime > 0 &&
        SRPTime::GetFrameTime() - bundle.lastLoadAssetEndTime >= setting.autoUnloadFalseInOverTime;
    return (isAllLoaded || isIdleOnSmallDevice) && TryCloseBundle(bundle) ? kUnloadCost : kVisitCost;
}

/// Lets go of the bundle's file data and keeps its assets. That works only while nobody else holds the bundle.
bool WebGLAssetPools::TryCloseBundle(AssetBundleItem& bundle) {
    // The count of loaded assets says only how many, not which: a name asked for after the bundle was full, in other
    // letters or not in it at all, still needs the bundle open to be loaded or to fail.
    const bool isAssetWaiting =
        std::ranges::any_of(bundle.assets, [](const auto& entry) { return entry.second->waitNode != nullptr; });
    if (bundle.loadState != LoadState::LoadSucc || !bundle.depAbItems.empty() || bundle.asyncLoadingAssetCount > 0 ||
        isAssetWaiting || !bundle.assetBundle.TryCloseKeepingAssets()) {
        return false;
    }
    bundle.loadState = LoadState::LoadSuccButUnloadFlase;
    bundle.lastLoadAssetEndTime = 0;
    waitDelayDestroyList.insert(waitDelayDestroyList.end(), bundle.delayDestorys.begin(), bundle.delayDestorys.end());
    bundle.delayDestorys.Clear();
    return true;
}

}  // namespace Lightfoot
