#pragma once

#include <string>

#include "client/assets/pools/webgl_asset_pools.h"

namespace Lightfoot {

/// One asset that a component names by its guid, asks a pool for until it is there, and gives back once.
class AssetSlot {
public:
    using MemoryTag = WebGLMemory::MemoryTag;

    explicit AssetSlot(WebGLAssetPools& servingPools) : pools(&servingPools) {}

    /// Only while it is idle. False for an id that the database lacks; such a slot never gets anything.
    bool Resolve(int guidStrId);

    /// Asks again unless the asset is there already, and returns whether it is now.
    bool Poll(LoadPriority priority, bool isRetryDownloadAgain, MemoryTag memoryTag = MemoryTag::Defualt);

    void RaisePriority(LoadPriority priority);

    /// Gives the asset back, or cancels its load. The slot keeps its names and can be polled again.
    void Release();
    /// The same, but a load that is under way is left to the pool.
    void ReleaseIfLoaded();

    bool IsLoaded() const { return loadState == LoadState::Loaded; }
    const Handle<Object>& GetAsset() const { return asset; }
    const std::string& GetBundleName() const { return abName; }
    const std::string& GetAssetName() const { return assetName; }

    enum class LoadState { None, Loading, Loaded };
    LoadState GetLoadState() const { return loadState; }

private:
    WebGLAssetPools* pools;
    std::string abName;
    std::string assetName;
    LoadState loadState = LoadState::None;
    Handle<Object> asset;
};

/// Polls the `slot` of every item, with a retry of failed downloads. Returns whether all of them are loaded.
template <class Items>
bool PollAll(Items& items, LoadPriority priority) {
    bool areAllLoaded = true;
    for (auto& item : items) {
        areAllLoaded &= item.slot.Poll(priority, /*isRetryDownloadAgain=*/true);
    }
    return areAllLoaded;
}

}  // namespace Lightfoot
