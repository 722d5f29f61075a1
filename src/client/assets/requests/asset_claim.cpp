/*
 * Takes, watches and returns one pool reference by one of three routes: an RGUI template with its
 * data, the bare RGUI template, or an asset of an ordinary pool. Aim settles whether RGUI serves
 * the claim, and TryTake records which RGUI route it took, so that HasFailed, CancelLoad and
 * GiveBack address the same one.
 */
#include "client/assets/requests/asset_claim.h"

#include "client/assets/pools/webgl_asset_pools.h"
#include "client/assets/typed/prefab_pools.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/rgui_engine.h"

namespace Lightfoot {

void AssetClaim::Aim(std::string_view bundle, std::string_view name, WebGLAssetPools& servingPools) {
    bundleName = bundle;
    assetName = name;
    pools = &servingPools;
    isRguiPrefab = RGUIEngine::IsOpen() && pools == &PrefabPools::pools;
    // A wish for the data has to be set after Aim, which clears it.
    isPreloadRguiData = false;
    hasAskedForRguiData = false;
}

bool AssetClaim::TryTake(LoadPriority priority, bool isRetryDownloadAgain) {
    hasAskedForRguiData = isRguiPrefab && isPreloadRguiData;
    if (hasAskedForRguiData) {
        asset = RGUIPrefabPools::TryGetOrLoadPrefab(bundleName, assetName, priority, isRetryDownloadAgain);
    } else if (isRguiPrefab) {
        asset = RGUIPrefabPools::TryGetPrefabIdentifier(bundleName, assetName, priority, isRetryDownloadAgain);
    } else {
        asset = pools->TryGetOrLoadAsset(bundleName, assetName, priority, isRetryDownloadAgain);
    }
    return !asset.IsEmpty();
}

bool AssetClaim::HasFailed() const {
    return isRguiPrefab ? RGUIPrefabPools::IsLoadAssetFail(bundleName, assetName, hasAskedForRguiData)
                        : pools->IsLoadAssetFail(bundleName, assetName);
}

void AssetClaim::CancelLoad() const {
    if (hasAskedForRguiData) {
        RGUIPrefabPools::TryCancelLoadPrefab(bundleName, assetName);
    }
}

void AssetClaim::GiveBack() {
    // Empties the handle first, so a second call returns here and the reference is given back
    // once.
    if (std::exchange(asset, nullptr).IsEmpty()) {
        return;
    }
    // Goes by what TryTake asked for, not by `isPreloadRguiData`, which may have changed since.
    if (hasAskedForRguiData) {
        RGUIPrefabPools::ReleasePrefab(bundleName, assetName);
    } else if (isRguiPrefab) {
        RGUIPrefabPools::ReleasePrefabIdentifier(bundleName, assetName);
    } else {
        pools->ReleaseAsset(bundleName, assetName);
    }
}

}  // namespace Lightfoot
