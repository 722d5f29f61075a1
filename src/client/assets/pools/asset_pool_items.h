#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/any_case_map.h"
#include "base/ordered_map.h"
#include "client/assets/pools/asset_life.h"
#include "client/assets/pools/work_lists.h"
#include "client/loading/bundles/bundle_hold.h"
#include "client/loading/memory/webgl_memory.h"
#include "engine/assets/asset_bundle.h"

// The records of WebGLAssetPools. Nothing else needs them.

namespace Lightfoot::AssetPoolDetail {

/// LoadSuccButUnloadFlase: the bundle is closed again, but the assets loaded from it live on. A cancelled record has no
/// state, since it is released at once.
enum class LoadState { None, WaitLoad, Loading, LoadFail, LoadSucc, LoadSuccButUnloadFlase };

struct AssetBundleItem;

/// One requested asset.
struct AssetItem : Pooled {
    AssetBundleItem* ownABItem = nullptr;
    std::string assetName;  ///< As it was first asked for.
    Handle<Object> asset;
    std::optional<AssetBundleRequest> assetBundleRequest;
    LoadState loadState = LoadState::None;
    LoadPriority loadPriority = LoadPriority::Steal;
    bool isAsyncLoad = false;
    bool isLoadPrefabLod = false;  ///< A template that waits for its low-resolution packs.
    int reqFrame = 0;

    int refCount = 0;
    float lastReleaseTime = 0;  ///< Of the load at first; 0 before that, and while the asset is in use.
    AssetLife life;

    int mem = 0;
    WebGLMemory::MemoryTag memoryTag = WebGLMemory::MemoryTag::Defualt;
    WebGLMemory::AssetUnloadPolicy unloadPolicy = WebGLMemory::AssetUnloadPolicy::Normal;

    // Its places in the pool's lists, or null.
    RLinkedListNode<AssetItem*>* waitNode = nullptr;
    RLinkedListNode<AssetItem*>* scanNode = nullptr;
};

/// A bundle that another needs open. In LoadSucc it holds a reference of the bundle cache.
struct DepAbItem : Pooled {
    std::string bundleName;
    LoadState loadState = LoadState::WaitLoad;
    BundleHold bundle;
};

/// One bundle of which assets were requested. In LoadSucc it holds a reference of the bundle cache.
struct AssetBundleItem : Pooled {
    bool IsOnItsWay() const { return loadState == LoadState::WaitLoad || loadState == LoadState::Loading; }

    std::string bundleName;
    BundleHold assetBundle;
    LoadState loadState = LoadState::None;
    LoadPriority loadPriority = LoadPriority::Steal;
    bool isNativeData = false;
    std::vector<DepAbItem*> depAbItems;
    int downloadRetryCount = 0;
    float downloadNextRetryTime = 0;
    int reqFrame = 0;
    int reqSuccFrame = 0;

    /// By the asset's name in any case of letters, as the bundle finds its assets: another spelling is the same asset,
    /// and must not be loaded and counted a second time.
    AnyCaseMap<AssetItem*> assets;
    int abAssetCount = 0;  ///< As the manifest lists them.
    int loadedAssetCount = 0;
    int asyncLoadingAssetCount = 0;
    float lastLoadAssetEndTime = 0;

    /// Unloaded templates. While the bundle is open it would hand them out again, so they are destroyed only later.
    OrderedSet<Handle<Object>> delayDestorys;

    RLinkedListNode<AssetBundleItem*>* waitNode = nullptr;
    RLinkedListNode<AssetBundleItem*>* scanNode = nullptr;
};

}  // namespace Lightfoot::AssetPoolDetail
