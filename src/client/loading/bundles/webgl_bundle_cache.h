#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "client/loading/load_types.h"

namespace Lightfoot {

class WebGLBaseRes;

/// Every opened bundle, by name and counted by reference. At zero references a bundle is unloaded with its assets,
/// unless the base resources keep it for good. Misuse is logged and otherwise ignored. Main thread only.
class WebGLBundleCache {
public:
    /// For the profiles.
    struct Totals {
        int64_t totalAssetBundleMemSize = 0;
        int totalAssetBundleCount = 0;
        int64_t totalNativeDataBudleMemSize = 0;
        int totalNativeDataBudleCount = 0;
        int64_t totalDelayUnloadAbMemSize = 0;
        int64_t totalABSizeInMemPolicy = 0;

        bool operator==(const Totals&) const = default;
    };

    static void Initialize();

    /// Carries out the delayed releases that are due.
    static void Update();

    /// Unloads everything, and drops the base resources.
    static void OnGameStop();

    /// Enters a bundle, with no reference.
    static void CacheAssetBundle(std::string_view name, const BundlePtr& bundle, int size);

    /// Get takes a reference and Peek does not. Null for a bundle that is not open.
    static BundlePtr GetAssetBundle(std::string_view name);
    static BundlePtr PeekAssetBundle(std::string_view name);
    static bool IsExistsBundle(std::string_view name);

    static void ReleaseAssetBundle(std::string_view name);

    /// Gives a reference back without ever unloading.
    static void TryDecAssetBundleRef(std::string_view name);

    /// When the caller holds the only reference, closes the bundle but keeps the assets loaded from it.
    static bool TryAssetBundleUnloadFalse(std::string_view name);

    /// Gives a reference back after `cacheTime` seconds. With `isOnlyTryUnloadTrue`, a bundle that has another holder
    /// by then keeps the reference for good.
    static void DelayReleaseAssetBundle(std::string_view name, float cacheTime, bool isOnlyTryUnloadTrue);

    /// Takes the base resources, and applies them to the bundles that are cached already.
    static void OnBaseResInitialize(std::shared_ptr<WebGLBaseRes> baseRes);

    /// Null until then.
    static WebGLBaseRes* GetBaseRes();
    static bool IsBundleDontDestory(std::string_view name);

    static const Totals& GetTotals();
};

}  // namespace Lightfoot
