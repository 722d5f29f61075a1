/*
 * Puts a typed, static face on a WebGLAssetPools: calls are forwarded by bundle and asset name,
 * and the handles that come back are cast to T. Start sets the pool up and registers it, Update
 * drives it, and OnGameStop destroys its contents. The operations are protected, so a derived
 * class decides which of them to offer by giving them public names.
 */
#pragma once

#include <string_view>

#include "client/assets/pools/webgl_asset_pools.h"
#include "client/assets/requests/asset_load_pools.h"

namespace Lightfoot {

/// The base of the static classes that each serve one class of asset from a WebGLAssetPools, whose contract holds for
/// them too. A derived class has an Initialize that calls Start, and gives the operations that it offers their names.
template <class T>
class TypedAssetPool {
public:
    using MemoryTag = WebGLMemory::MemoryTag;

    static void Update() { pools.Update(); }
    static void OnGameStop() { pools.Destroy(); }

    static void TryCancleLoadAsset(std::string_view bundleName, std::string_view assetName) {
        pools.TryCancleLoadAsset(bundleName, assetName);
    }

    static void TryChangeLoadPriority(std::string_view bundleName, std::string_view assetName, LoadPriority priority) {
        pools.TryChangeLoadPriority(bundleName, assetName, priority);
    }

    // There is one pool for each T, not for each derived class: two classes derived from
    // TypedAssetPool<Mesh> would share their assets, setting and statistics.
    static inline WebGLAssetPools pools;

protected:
    /// Also makes this the pool that serves requests for a T through AssetLoadPools.
    static void Start(const AssetPoolSetting& setting) {
        // Comes before the registration, so that the pool has its class and setting by the time
        // AssetLoadPools can reach it.
        pools.Initialize(ClassOf<T>(), setting);
        AssetLoadPools::AddBuiltinAssetPool(ClassOf<T>(), pools);
    }

    static Handle<T> Get(std::string_view bundleName, std::string_view assetName) {
        return Cast(pools.TryGetAsset(bundleName, assetName));
    }

    static Handle<T> GetOrLoadTagged(std::string_view bundleName, std::string_view assetName, LoadPriority priority,
                                     bool isRetryDownloadAgain, MemoryTag tag) {
        return Cast(pools.TryGetOrLoadAsset(bundleName, assetName, priority, isRetryDownloadAgain, tag));
    }

    // For callers that do not sort their memory by tag; the asset is booked under the default one.
    static Handle<T> GetOrLoad(std::string_view bundleName, std::string_view assetName, LoadPriority priority,
                               bool isRetryDownloadAgain) {
        return GetOrLoadTagged(bundleName, assetName, priority, isRetryDownloadAgain, MemoryTag::Defualt);
    }

    static bool LoadTagged(std::string_view bundleName, std::string_view assetName, LoadPriority priority,
                           bool isRetryDownloadAgain, MemoryTag tag) {
        return pools.TryLoadAsset(bundleName, assetName, priority, isRetryDownloadAgain, tag);
    }

    // Names no tag, and so leaves the choice to TryLoadAsset. The result is a flag and not the
    // asset, which Get fetches.
    static bool Load(std::string_view bundleName, std::string_view assetName, LoadPriority priority,
                     bool isRetryDownloadAgain) {
        return pools.TryLoadAsset(bundleName, assetName, priority, isRetryDownloadAgain);
    }

    // Goes by the names alone, so the caller has to keep the pair it asked with.
    static void Release(std::string_view bundleName, std::string_view assetName) {
        pools.ReleaseAsset(bundleName, assetName);
    }

    static bool Exists(std::string_view bundleName, std::string_view assetName) {
        return pools.IsExistsAsset(bundleName, assetName);
    }

    static bool HasFailed(std::string_view bundleName, std::string_view assetName) {
        return pools.IsLoadAssetFail(bundleName, assetName);
    }

    // These three read the pool's statistics at the time of the call; nothing is counted here.
    static int GetCount() { return pools.GetStatistics().assetCount; }
    static int64_t GetSize() { return pools.GetStatistics().assetSize; }
    static int64_t GetTotalLoadSize() { return pools.GetStatistics().totalLoadAssetSize; }

private:
    // The check comes first because the cast goes through the object itself. An empty handle stays
    // empty.
    static Handle<T> Cast(const Handle<Object>& asset) { return asset ? asset->As<T>() : nullptr; }
};

}  // namespace Lightfoot
