#pragma once

#include <string>

#include "client/loading/load_types.h"
#include "engine/scene/object.h"

namespace Lightfoot {

class WebGLAssetPools;

/// What one request has to do with the pool that serves it: it names an asset, and holds at most one reference to it.
class AssetClaim {
public:
    /// Keeps the storage of the names, so that a recycled request allocates nothing.
    void Aim(std::string_view bundle, std::string_view name, WebGLAssetPools& servingPools);

    /// Starts or continues the load. True once the reference is held.
    bool TryTake(LoadPriority priority, bool isRetryDownloadAgain);
    bool HasFailed() const;

    /// Stops the building of an RGUI template that is no longer wanted.
    void CancelLoad() const;

    /// Does nothing when no reference is held.
    void GiveBack();

    /// Forgets the reference without giving it back, for when the pools stop too.
    void Abandon() { asset = nullptr; }

    const std::string& GetBundleName() const { return bundleName; }
    const std::string& GetAssetName() const { return assetName; }
    const Handle<Object>& GetAsset() const { return asset; }

    /// Whether an RGUI template is wanted together with its data.
    bool isPreloadRguiData = false;

private:
    std::string bundleName;
    std::string assetName;
    WebGLAssetPools* pools = nullptr;
    bool isRguiPrefab = false;
    bool hasAskedForRguiData = false;  ///< The wish can change while the other kind is held.
    Handle<Object> asset;  ///< Not empty while the reference is held, even when the asset has been destroyed.
};

}  // namespace Lightfoot
