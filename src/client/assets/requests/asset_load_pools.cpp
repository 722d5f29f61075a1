/*
 * Turns requests for assets, by name or by string id, from native code or Lua, into shared records
 * that are counted by reference. InternalLoadAsset finds or makes the record and hands it to
 * `loader`, whose callbacks queue the outcome; UpdateLoadAsset then tells the callers. Each
 * request has to be ended by one Release, and the last one cancels the load or gives the asset
 * back to its pool. `service` holds the state of one run, while the arena and the dynamic pools
 * outlive OnGameStop.
 */
#include "client/assets/requests/asset_load_pools.h"

#include "base/state_text.h"
#include "client/assets/native/rgui_meshs.h"
#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/assets/native/rgui_textures.h"
#include "client/assets/pools/webgl_asset_pools.h"
#include "client/assets/requests/request_loader.h"
#include "client/loading/bundles/native_data_bundle.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/webgl_bridge.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

using enum RequestState;
using Completion = AssetLoadPools::Completion;

constexpr int kAttachKeepAliveTime = 1;

/// One request, whichever way it was made.
struct Order {
    // The names are views, good for the duration of the call; the claim makes its own copies in
    // Aim.
    std::string_view bundleName;
    std::string_view assetName;
    const ObjectClass& type;
    LoadPriority loadPriority;
    bool isRetryDownloadAgain;
    bool isPreloadRguiData;
    bool isPreloadAttach = false;
};

/// Who waits to be told. The scripts are told first.
struct Callers {
    // A script function takes precedence over a native callback. With neither, the request is
    // counted but nobody is told.
    void Add(Completion complete, int completeFunId) {
        if (completeFunId > 0) {
            completeFunIds.push_back(completeFunId);
        } else if (complete) {
            completes.push_back(std::move(complete));
        }
    }

    std::vector<int> completeFunIds;
    std::vector<Completion> completes;
};

/// All the requests for one asset.
struct AssetItem : LoadRequest {
    // Requests that have not been released. However many there are, the record's claim holds at
    // most one reference to the pool.
    int refCount = 0;
    Callers callers;
};

/// An outcome that is still to be told. It takes its callers along, since a failed record may be asked for again first.
struct Delivery {
    Ref<AssetItem> item;
    Handle<Object> asset;
    Callers callers;
};

void OnAssetLoaded(LoadRequest& request);
void OnAssetFailed(LoadRequest& request);
void OnAssetCancelled(LoadRequest& request);

struct State {
    bool isInitialized = false;
    // Raised before use, so ids start at 1 and 0 can stand for no request.
    int assetItemIncId = 0;
    // Records that can be found by name. A cancelled one no longer counts, though it stays in
    // `assetItemIdDic` until the loader reports it.
    int assetCount = 0;
    std::unordered_map<int, AssetItem*> assetItemIdDic;
    // By bundle name, then by asset name.
    StringMap<StringMap<AssetItem*>> abAssetDic;
    /// Other names of one asset make records of their own that hold the one object, the earliest first.
    std::unordered_map<Handle<Object>, std::vector<AssetItem*>> usingAssetDic;
    std::deque<Delivery> batchLoadCallbackList;
    // Built-in pools and those in `dynamicAssetPoolsDic` alike. It is emptied at a restart, after
    // which a dynamic pool is initialized again on its first use.
    std::unordered_map<const ObjectClass*, WebGLAssetPools*> poolsByType;
};

State service;
RequestLoader loader(kAttachKeepAliveTime,
                     {.onLoaded = OnAssetLoaded, .onFailed = OnAssetFailed, .onCancelled = OnAssetCancelled});
// Its records are recycled across a restart, as every arena's are.
Arena<AssetItem> assetItemPool;

/// Stopped but kept at a restart, because downloads under way still refer to their records.
OrderedMap<const ObjectClass*, WebGLAssetPools> dynamicAssetPoolsDic;

bool IsAtRest() {
    return !service.isInitialized && service.assetItemIncId == 0 && service.assetCount == 0 &&
           service.assetItemIdDic.empty() && service.abAssetDic.empty() && service.usingAssetDic.empty() &&
           service.batchLoadCallbackList.empty() && service.poolsByType.empty() && loader.GetCount() == 0;
}

const Base::ServiceStates::Entry entry{"AssetLoadPools", service, IsAtRest};

AssetItem* FindItem(int id) {
    const auto found = service.assetItemIdDic.find(id);
    return found != service.assetItemIdDic.end() ? found->second : nullptr;
}

AssetItem& GetOrCreateItem(const Order& order) {
    auto bundle = service.abAssetDic.find(order.bundleName);
    if (bundle == service.abAssetDic.end()) {
        bundle = service.abAssetDic.try_emplace(std::string(order.bundleName)).first;
    }
    // The type is not part of the key: a known record keeps the pool and the retry setting of the
    // request that made it.
    if (const auto known = bundle->second.find(order.assetName); known != bundle->second.end()) {
        return *known->second;
    }
    AssetItem& item = *assetItemPool.Acquire();
    item.id = ++service.assetItemIncId;
    item.isRetryDownloadAgain = order.isRetryDownloadAgain;
    item.claim.Aim(order.bundleName, order.assetName, AssetLoadPools::GetAssetPoolsInType(order.type));
    // Has to follow Aim, which resets the flag.
    item.claim.isPreloadRguiData = order.isPreloadRguiData;
    bundle->second.emplace(order.assetName, &item);
    service.assetItemIdDic.emplace(item.id, &item);
    ++service.assetCount;
    return item;
}

/// From now on a request for its asset makes a new record.
void StopSharing(const AssetItem& item) {
    service.abAssetDic.at(item.claim.GetBundleName()).erase(item.claim.GetAssetName());
    --service.assetCount;
}

void Forget(AssetItem& item) {
    // The id is read before the record goes back to the arena. The reference must not be used
    // after this call.
    service.assetItemIdDic.erase(item.id);
    assetItemPool.ResetAndRelease(&item);
}

void Tell(const Completion& complete, int completeFunId, int id, const Handle<Object>& asset) {
    GuardedCall([&] {
        // Without the bridge function a script's request falls through to the native callback, if
        // there is one.
        if (completeFunId > 0 && WebGLBridge::C2LuaInvokeFun_Param_Int_Object) {
            WebGLBridge::C2LuaInvokeFun_Param_Int_Object(completeFunId, id, asset);
        } else if (complete) {
            complete(id, asset);
        }
    });
}

/// Stops when a callback has ended the last request: nobody is waiting then.
void LoadCallback(const Delivery& delivery) {
    for (const int completeFunId : delivery.callers.completeFunIds) {
        // Tested anew before each call, because the callback before it may have released the
        // record, whose id is read here.
        if (delivery.item) {
            Tell(nullptr, completeFunId, delivery.item->id, delivery.asset);
        }
    }
    for (const Completion& complete : delivery.callers.completes) {
        if (delivery.item) {
            Tell(complete, 0, delivery.item->id, delivery.asset);
        }
    }
}

void QueueDelivery(AssetItem& item) {
    // Moves the callers out, so that a request made from now on is not told of this outcome by
    // mistake. The handle is copied, and no longer depends on the record.
    service.batchLoadCallbackList.push_back({&item, item.claim.GetAsset(), std::exchange(item.callers, {})});
}

void OnAssetLoaded(LoadRequest& request) {
    auto& item = static_cast<AssetItem&>(request);
    // Entered before anyone is told, so that a callback can already end its request through
    // ReleaseInObj.
    service.usingAssetDic[item.claim.GetAsset()].push_back(&item);
    QueueDelivery(item);
}

void OnAssetFailed(LoadRequest& request) {
    WebGLLogs::LogError(WebGLLogType::Error_One,
                        Log::Line("[AssetLoadPool] UpdateLoadAsset, 加载资源失败： {0}, {1}",
                                  request.claim.GetBundleName(), request.claim.GetAssetName()));
    QueueDelivery(static_cast<AssetItem&>(request));
}

void OnAssetCancelled(LoadRequest& request) {
    // Release has already taken the record out of the name table, so just the id is left to
    // remove. The claim is needed before Forget resets it.
    request.claim.CancelLoad();
    Forget(static_cast<AssetItem&>(request));
}

void UpdateLoadAsset(LoadPriority priority) {
    loader.UpdateLoad(priority);
    while (!service.batchLoadCallbackList.empty()) {
        // Taken off the queue before the callbacks run. One of them may make a synchronous
        // request, which comes back into this function and works through the rest of the queue
        // before the outer call goes on.
        const Delivery delivery = std::move(service.batchLoadCallbackList.front());
        service.batchLoadCallbackList.pop_front();
        LoadCallback(delivery);
    }
}

int InternalLoadAsset(const Order& order, Completion complete, int completeFunId) {
    RequireValid(order.loadPriority);
    // The caller gets 0 and is not told anything, unlike for an asset that is missing from the
    // manifest.
    if (!service.isInitialized) {
        return 0;
    }
    if (!IsInManifest(order.bundleName, order.assetName)) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[AssetLoadPools] LoadAsset失败, 资源不在manifest中 {0}, {1}", order.bundleName,
                                      order.assetName));
        Tell(complete, completeFunId, 0, nullptr);
        return 0;
    }
    AssetItem& item = GetOrCreateItem(order);
    // Copied now, because a callback below may release the record before the id is returned.
    const int id = item.id;
    // Requests for one asset share a record and get the same id. Two of them make the count 2, and
    // it takes two calls of Release with that id to end it.
    ++item.refCount;
    // Only ever switched on: a later request without the attachment does not take it back for the
    // others.
    if (order.isPreloadAttach) {
        item.isPreloadAttach = true;
        item.claim.isPreloadRguiData = true;
    }
    if (item.state == LoadSucc) {
        // The caller is told before it has received the id as a return value. The handle is a
        // copy, since GetAsset refers into the record, which the callback may release.
        Tell(complete, completeFunId, id, Handle<Object>(item.claim.GetAsset()));
        return id;
    }

    item.callers.Add(std::move(complete), completeFunId);
    // A record that is not waiting, be it new or failed, goes to the loader. A waiting one is
    // added again only to raise its priority: queued at 1 and asked for at 2 it moves up, asked
    // for at 0 it stays and merely gains a caller.
    if (!item.IsWaiting() || (item.state == WaitLoad && order.loadPriority > item.loadPriority)) {
        loader.Add(item, order.loadPriority);
        // From this priority on the load is driven at once, so the callback may run before this
        // function returns.
        if (order.loadPriority >= LoadPriority::RenderSync) {
            UpdateLoadAsset(order.loadPriority);
        }
    }
    return id;
}

Order OrderInId(int bundleNameId, int assetNameId, const ObjectClass& type, LoadPriority loadPriority,
                bool isRetryDownloadAgain, bool isPreloadRguiData) {
    return {StringPool::IdToLuaString(bundleNameId),
            StringPool::IdToLuaString(assetNameId),
            type,
            loadPriority,
            isRetryDownloadAgain,
            isPreloadRguiData};
}

// Works on a copy, so the caller's order can be const.
Order WithAttach(Order order) {
    order.isPreloadAttach = true;
    return order;
}

/// The records of native-data bundles are in the formats of these asset classes.
void GiveNativeDecoders() {
    NativeDataBundle::SetDecoder(
        ClassOf<Mesh>(),
        [](ByteSpan file, int offset, std::string_view abName, std::string_view assetName) -> Handle<Object> {
            // An output that CreateMesh requires and that is not used here.
            int meshByteSize = 0;
            return RGUIMeshs::CreateMesh(file, offset, abName, assetName, /*isLog=*/false, meshByteSize);
        });
    NativeDataBundle::SetDecoder(
        ClassOf<Texture>(),
        [](ByteSpan file, int offset, std::string_view abName, std::string_view assetName) -> Handle<Object> {
            return RGUITextures::CreateTexture(file, offset, abName, assetName);
        });
    NativeDataBundle::SetDecoder(
        ClassOf<RGUISpriteAtlas>(),
        [](ByteSpan file, int offset, std::string_view abName, std::string_view assetName) -> Handle<Object> {
            return RGUISpriteAtlas::CreateAtlas(file, offset, abName, assetName);
        });
}

}  // namespace

void AssetLoadPools::Initialize() {
    service.isInitialized = true;
    GiveNativeDecoders();
}

void AssetLoadPools::Update() {
    // The highest priority goes first, and the walk ends early once the loader has no requests
    // left. A callback may add requests meanwhile; those of a lower priority still get their turn
    // in this walk.
    for (int priority = kLoadPriorityCount - 1; priority >= 0 && loader.GetCount() > 0; --priority) {
        UpdateLoadAsset(LoadPriority{priority});
    }
    // Runs even when nothing is loading. Built-in pools are not updated here.
    for (auto& [type, pools] : dynamicAssetPoolsDic) {
        pools.Update();
    }
}

void AssetLoadPools::OnGameStop() {
    // The state is replaced before the records are dropped, so the service already counts as
    // stopped during the walk. Callers that still wait are not told.
    for (const auto& [id, item] : std::exchange(service, {}).assetItemIdDic) {
        loader.Abandon(*item);
        assetItemPool.ResetAndRelease(item);
    }
    // The pools stop as a whole, which is why the records above are abandoned and not given back
    // one by one.
    for (auto& [type, pools] : dynamicAssetPoolsDic) {
        pools.Destroy();
    }
}

void AssetLoadPools::AddBuiltinAssetPool(const ObjectClass& poolType, WebGLAssetPools& pools) {
    // Stored as a pointer, so the pools have to outlive their use here. Register them before the
    // first load of the type: otherwise a dynamic pool is made for it, and records aimed at that
    // one keep it.
    service.poolsByType[&poolType] = &pools;
}

WebGLAssetPools& AssetLoadPools::GetAssetPoolsInType(const ObjectClass& type) {
    // A reference to the table's slot, so the assignment below also registers the new pool for the
    // next lookup.
    WebGLAssetPools*& pools = service.poolsByType[&type];
    if (!pools) {
        pools = &dynamicAssetPoolsDic[&type];
        pools->Initialize(type, {});
    }
    return *pools;
}

int AssetLoadPools::LoadAsset(std::string_view bundleName, std::string_view assetName, const ObjectClass& type,
                              Completion complete, LoadPriority loadPriority, bool isRetryDownloadAgain,
                              bool isPreloadRguiData) {
    const Order order{bundleName, assetName, type, loadPriority, isRetryDownloadAgain, isPreloadRguiData};
    return InternalLoadAsset(order, std::move(complete), 0);
}

int AssetLoadPools::LoadAssetInId(int bundleNameId, int assetNameId, const ObjectClass& type, Completion complete,
                                  LoadPriority loadPriority, bool isRetryDownloadAgain, bool isPreloadRguiData) {
    const Order order =
        OrderInId(bundleNameId, assetNameId, type, loadPriority, isRetryDownloadAgain, isPreloadRguiData);
    return InternalLoadAsset(order, std::move(complete), 0);
}

int AssetLoadPools::LoadAssetAttachInId(int bundleNameId, int assetNameId, const ObjectClass& type, Completion complete,
                                        LoadPriority loadPriority, bool isRetryDownloadAgain, bool isPreloadRguiData) {
    const Order order =
        OrderInId(bundleNameId, assetNameId, type, loadPriority, isRetryDownloadAgain, isPreloadRguiData);
    return InternalLoadAsset(WithAttach(order), std::move(complete), 0);
}

int AssetLoadPools::LuaLoadAssetInId(int bundleNameId, int assetNameId, const ObjectClass& type, int completeLuaFunId,
                                     LoadPriority loadPriority, bool isRetryDownloadAgain, bool isPreloadRguiData) {
    const Order order =
        OrderInId(bundleNameId, assetNameId, type, loadPriority, isRetryDownloadAgain, isPreloadRguiData);
    return InternalLoadAsset(order, nullptr, completeLuaFunId);
}

int AssetLoadPools::LuaLoadAssetAttachInId(int bundleNameId, int assetNameId, const ObjectClass& type,
                                           int completeLuaFunId, LoadPriority loadPriority, bool isRetryDownloadAgain,
                                           bool isPreloadRguiData) {
    const Order order =
        OrderInId(bundleNameId, assetNameId, type, loadPriority, isRetryDownloadAgain, isPreloadRguiData);
    return InternalLoadAsset(WithAttach(order), nullptr, completeLuaFunId);
}

Handle<Object> AssetLoadPools::TryGetAsset(std::string_view bundleName, std::string_view assetName,
                                           const ObjectClass& type) {
    // The record is looked up by id again, since a callback that ran during the load may have
    // released it. An id of 0 finds nothing and ends in the error below.
    const AssetItem* item = FindItem(LoadAsset(bundleName, assetName, type, nullptr, LoadPriority::LogicSync));
    if (item && item->claim.GetAsset()) {
        // The request stays counted and its id is not handed out, so the caller ends it with
        // ReleaseInObj.
        return item->claim.GetAsset();
    }
    Log::Error("[AssetLoadPool] TryGetAsset 失败，AB包资源可能未在池中！ {0}, {1}, {2}", bundleName, assetName,
               type.GetName());
    return nullptr;
}

Handle<Object> AssetLoadPools::TryGetAssetInId(int bundleNameId, int assetNameId, const ObjectClass& type) {
    return TryGetAsset(StringPool::IdToLuaString(bundleNameId), StringPool::IdToLuaString(assetNameId), type);
}

void AssetLoadPools::Release(int assetItemId) {
    // An id of 0, as a refused load returns it, is ignored without a log.
    if (assetItemId < 1 || !service.isInitialized) {
        return;
    }
    AssetItem* item = FindItem(assetItemId);
    if (!item) {
        Log::Error("[AssetLoadPools] Release, BigBug，找不到对应的AssetItem: {0}", assetItemId);
        return;
    }
    // Reached for a failed record that has no requests left, or a cancelled one that the loader
    // has not reported yet. Both can still be found by id.
    if (item->refCount == 0) {
        Log::Error("[AssetLoadPool] Release，引用计数小于0！ {0}, {1}, {2}", item->claim.GetBundleName(),
                   item->claim.GetAssetName(), -1);
        return;
    }
    // A failed record is kept even at a count of 0. The next request for the asset finds it by
    // name, uses the same id and tries the load again.
    if (--item->refCount > 0 || item->state == LoadFail) {
        return;
    }
    // Comes before the cancelling, so that a new request gets a record of its own while this one
    // is wound up.
    StopSharing(*item);
    if (item->IsWaiting()) {
        // The record is not recycled here: OnAssetCancelled does that when the loader reports it.
        RequestLoader::Cancel(*item);
        return;
    }
    // Has to come before GiveBack, which empties the handle that serves as the key here.
    if (const auto held = service.usingAssetDic.find(item->claim.GetAsset()); held != service.usingAssetDic.end()) {
        std::erase(held->second, item);
        if (held->second.empty()) {
            service.usingAssetDic.erase(held);
        }
    }
    item->claim.GiveBack();
    Forget(*item);
}

bool AssetLoadPools::ReleaseInObj(const Handle<Object>& asset) {
    if (!service.isInitialized || !asset) {
        return false;
    }
    const auto held = service.usingAssetDic.find(asset);
    if (held == service.usingAssetDic.end()) {
        Log::Error("[AssetLoadPools] ReleaseInOb, assetItem未在使用中 {0}, {1}, {2}", "", "", asset->GetName());
        return false;
    }
    // Ends a request of the earliest record. If records 4 and 9 hold the one object under two
    // names, calls go to 4 until its count is used up, and then to 9.
    Release(held->second.front()->id);
    return true;
}

int AssetLoadPools::GetAssetCount() {
    return service.assetCount;
}

}  // namespace Lightfoot
