#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "client/loading/load_types.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/pools/r_linked_list.h"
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
    std::string assetName;
    Handle<Object> asset;
    std::optional<AssetBundleRequest> assetBundleRequest;
    LoadState loadState = LoadState::None;
    LoadPriority loadPriority = LoadPriority::Steal;
    bool isAsyncLoad = false;
    int reqFrame = 0;

    int refCount = 0;
    float lastReleaseTime = 0;  ///< Of the load at first; 0 before that, and while the asset is in use.
    float lastAddExpTime = 0;
    int lifeLevel = 0;
    int lifeExp = 0;

    int mem = 0;
    WebGLMemory::MemoryTag memoryTag = WebGLMemory::MemoryTag::Defualt;
    WebGLMemory::AssetUnloadPolicy unloadPolicy = WebGLMemory::AssetUnloadPolicy::Normal;

    // Its places in the pool's lists, or null.
    RLinkedListNode<AssetItem*>* waitNode = nullptr;
    RLinkedListNode<AssetItem*>* unloadNode = nullptr;
};

/// A bundle that another needs open. In LoadSucc it holds a reference of the bundle cache.
struct DepAbItem : Pooled {
    std::string bundleName;
    LoadState loadState = LoadState::WaitLoad;
};

/// One bundle of which assets were requested. In LoadSucc it holds a reference of the bundle cache.
struct AssetBundleItem : Pooled {
    bool IsOnItsWay() const { return loadState == LoadState::WaitLoad || loadState == LoadState::Loading; }

    std::string bundleName;
    BundlePtr assetBundle;
    LoadState loadState = LoadState::None;
    LoadPriority loadPriority = LoadPriority::Steal;
    bool isNativeData = false;
    std::vector<DepAbItem*> depAbItems;
    int downloadRetryCount = 0;
    float downloadNextRetryTime = 0;
    int reqFrame = 0;
    int reqSuccFrame = 0;

    StringMap<AssetItem*> assets;
    int abAssetCount = 0;  ///< As the manifest lists them.
    int loadedAssetCount = 0;
    int asyncLoadingAssetCount = 0;
    float lastLoadAssetEndTime = 0;

    /// Unloaded templates. While the bundle is open it would hand them out again, so they are destroyed only later.
    OrderedSet<Handle<Object>> delayDestorys;

    RLinkedListNode<AssetBundleItem*>* waitNode = nullptr;
    RLinkedListNode<AssetBundleItem*>* unloadNode = nullptr;
};

/// Records that wait, in one list for each priority. A record stands in the list of its own `loadPriority`.
template <class Item>
class WaitLists {
public:
    const RLinkedList<Item*>& operator[](LoadPriority priority) const { return lists.at(ToUnderlying(priority)); }
    int GetCount() const { return count; }

    /// Also moves a record that waits already.
    void Add(Item& item, LoadPriority priority) {
        Remove(item);
        item.waitNode = lists.at(ToUnderlying(priority)).AddLast(&item);
        item.loadPriority = priority;
        ++count;
        ++countOfAllPools;
    }

    void Remove(Item& item) {
        if (item.waitNode) {
            lists[ToUnderlying(item.loadPriority)].Remove(std::exchange(item.waitNode, nullptr));
            --count;
            --countOfAllPools;
        }
    }

    static inline int countOfAllPools = 0;

private:
    std::array<RLinkedList<Item*>, kLoadPriorityCount> lists;
    int count = 0;
};

/// Records that are looked at a few in each pass, every pass going on where the last one stopped.
template <class Item>
class UnloadList {
public:
    int GetCount() const { return list.Count(); }

    void Add(Item& item) {
        if (!item.unloadNode) {
            item.unloadNode = list.AddLast(&item);
        }
    }

    void Remove(Item& item) {
        if (item.unloadNode && item.unloadNode == cursor) {
            cursor = cursor->Next;
        }
        list.Remove(std::exchange(item.unloadNode, nullptr));
    }

    /// `visit` returns what its work has cost. The walk ends with the list, or when the budget is overdrawn.
    template <class Visit>
    void Walk(int budget, Visit&& visit) {
        if (!cursor) {
            cursor = list.First();
        }
        while (cursor && budget >= 0) {
            budget -= visit(*std::exchange(cursor, cursor->Next)->Value);
        }
    }

private:
    RLinkedList<Item*> list;
    RLinkedListNode<Item*>* cursor = nullptr;
};

}  // namespace Lightfoot::AssetPoolDetail
