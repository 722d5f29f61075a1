#include "client/assets/requests/asset_claim.h"

#include "client/assets/pools/webgl_asset_pools.h"

namespace Lightfoot {

void AssetClaim::Aim(std::string_view bundle, std::string_view name, WebGLAssetPools& servingPools) {
    bundleName = bundle;
    assetName = name;
    pools = &servingPools;
    isPreloadRguiData = false;
}

bool AssetClaim::TryTake(LoadPriority priority, bool isRetryDownloadAgain) {
    asset = pools->TryGetOrLoadAsset(bundleName, assetName, priority, isRetryDownloadAgain);
    return !asset.IsEmpty();
}

bool AssetClaim::HasFailed() const {
    return pools->IsLoadAssetFail(bundleName, assetName);
}

void AssetClaim::GiveBack() {
    if (!std::exchange(asset, nullptr).IsEmpty()) {
        pools->ReleaseAsset(bundleName, assetName);
    }
}

}  // namespace Lightfoot
