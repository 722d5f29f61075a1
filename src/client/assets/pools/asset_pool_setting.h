#pragma once

#include <string_view>

#include "base/handle.h"
#include "client/assets/pools/asset_life.h"
#include "client/assets/pools/budget_group.h"

namespace Vellum {
class Object;
}

namespace Lightfoot {

/// What a typed pool does as its assets come and go.
class IAssetPool {
public:
    virtual void OnLoadAsset(std::string_view /*bundleName*/, std::string_view /*assetName*/, RGUIAssetBundle&,
                             const Handle<Object>&) {}

    /// False keeps the asset, and ends the unloading for this pass.
    virtual bool CanUnloadAsset(std::string_view /*bundleName*/, std::string_view /*assetName*/,
                                const Handle<Object>&) {
        return true;
    }

    /// The handle is dead when something else has destroyed the asset.
    virtual void OnUnloadAsset(std::string_view /*bundleName*/, std::string_view /*assetName*/, const Handle<Object>&) {
    }

protected:
    ~IAssetPool() = default;
};

/// The budgets and life spans of one pool. Times are in seconds.
struct AssetPoolSetting {
    /// The less memory the device has, the shorter the lives.
    static ByLifeLevel ChooseLifeTimes();

    /// The loads that one pass may start from one priority's list, by its LimitCountGroup, and from all lists.
    ByBudgetGroup maxLoadCountInFrames{1, 3, 5, 7, 20};
    int maxTotalLoadCountInFrame = 10;
    int maxDownloadRetryCount = 3;

    /// Whether the assets are object templates.
    bool isGameObject = false;

    LifeRules lifeRules{};

    /// How long an asset lives without a reference.
    ByLifeLevel lifeTimes = ChooseLifeTimes();

    /// A device of little memory closes a bundle from which nothing has been loaded for this long.
    int autoUnloadFalseInOverTime = 60;

    LoadRequester loadRequester = LoadRequester::Unknown;

    /// Optional. It must outlive the pool's run.
    IAssetPool* assetPool = nullptr;
};

}  // namespace Lightfoot
