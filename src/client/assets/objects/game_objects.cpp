/*
 * Turns requests into live objects, mostly over several frames. A GoItem waits in the loader for
 * its template, then in the queue of its priority, where UpdateCreateGo takes a pooled object,
 * instantiates one, or moves the request to the list of objects built over frames. Finished
 * requests pass through batchCreateCallbackList, from which DeliverCreated calls back. Update
 * drives these stages under budgets; urgent requests run them within their own call. Creation runs
 * foreign code that may release a request or stop the service, so the code holds a Ref and tests
 * it again afterwards.
 */
#include "client/assets/objects/game_objects.h"

#include "base/scope_exit.h"
#include "base/state_text.h"
#include "client/assets/objects/game_engine_listeners.h"
#include "client/assets/objects/go_pool.h"
#include "client/assets/pools/budget_group.h"
#include "client/loading/tables/string_pool.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

using enum RequestState;

constexpr int kAttachKeepAliveTime = 10;

/// The creations of one pass: from all queues, and from one priority's queue by its group.
constexpr int maxTotalCreateCount = 10;
// Indexed by budget group, but counted for each run through a queue: two priorities of one group
// each get the full number. The total above still holds for them together.
constexpr ByBudgetGroup maxCreateCountInFrames{1, 1, 2, 4, 10};

/// The same for the RGUI objects that were built over frames and are handed out in one pass.
constexpr int maxTotalAsyncCreateCount = 10;
// Unlike the limits above, these are counted for the group as a whole during one walk. The total
// of 10 ends the walk before the last group can reach its 15.
constexpr ByBudgetGroup maxAsyncCreateCountInFrames{1, 3, 5, 8, 15};

/// One request, whichever way it was made.
struct Order {
    // The names are only borrowed, so an order must not outlive the call that builds it.
    std::string_view bundleName;
    std::string_view assetName;
    bool useGoPool;
    LoadPriority loadPriority;
    Handle<Transform> parent;
    bool isPreloadAttach = false;
};

// Declared ahead because the loader below takes them as callbacks, while their bodies need the
// service and the items.
void OnTemplateLoaded(LoadRequest& request);
void OnTemplateFailed(LoadRequest& request);
void OnTemplateCancelled(LoadRequest& request);

struct State {
    bool isInitialized = false;
    // The queues and waitAsyncCreateList hold plain pointers, so a request must leave them before
    // it is forgotten. That is why cancelling only marks a request that is in one of them.
    std::array<std::deque<GoItem*>, kLoadPriorityCount> wiatCreateQueues;
    // The number of requests in all queues together, cancelled ones included; it changes with each
    // push and pop.
    int waitCreatCount = 0;
    int curTotalCreateCount = 0;
    RLinkedList<GoItem*> waitAsyncCreateList;
    int curTotalAsyncCreateCount = 0;
    // Refs, because a request may be released between its creation and its delivery.
    std::deque<Ref<GoItem>> batchCreateCallbackList;
};

State service;
/// Off while a loading view covers the screen. Outside the state: the loading view switches it, and a stop leaves it
/// as the view set it.
bool budgetSwitch = true;
// The loader, the items and the pool keep their own records, which the stop empties; the items' arena stays for the
// process, as every arena does.
RequestLoader loader(kAttachKeepAliveTime,
                     {.onLoaded = OnTemplateLoaded, .onFailed = OnTemplateFailed, .onCancelled = OnTemplateCancelled});
GoItems items;
// Must follow the items, which its constructor receives: globals of one file are initialized in
// the order of their definitions.
GoPool pool(items);

// Looks beyond the service to the items, the pool and the loader, whose records a fresh State
// would say nothing about.
bool IsAtRest() {
    const bool areQueuesEmpty = std::ranges::all_of(service.wiatCreateQueues, &std::deque<GoItem*>::empty);
    return !service.isInitialized && areQueuesEmpty && service.waitCreatCount == 0 &&
           service.curTotalCreateCount == 0 && service.waitAsyncCreateList.Count() == 0 &&
           service.curTotalAsyncCreateCount == 0 && service.batchCreateCallbackList.empty() &&
           items.GetGoCount() == 0 && pool.GetCount() == 0 && loader.GetCount() == 0;
}

const Base::ServiceStates::Entry entry{"GameObjects", service, IsAtRest};

void ReportFailure(GoItem& item) {
    WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line("[GameObjects]UpdateLoad, 加载失败, {0}, {1}",
                                                           item.claim.GetBundleName(), item.claim.GetAssetName()));
    // The caller is moved out first because it lives in the request, which is gone after Forget.
    // It is told last, so a completion that asks for the same object again meets no trace of the
    // failed request.
    const GoCaller caller = std::move(item.caller);
    items.Forget(item);
    caller.Tell(0, nullptr);
}

void OnTemplateLoaded(LoadRequest& request) {
    request.state = LoadSuccAndCreating;
    // The cast back holds because this loader is given nothing but GoItems. The priority serves as
    // the index, which InternalCreate has checked.
    service.wiatCreateQueues[ToUnderlying(request.loadPriority)].push_back(&static_cast<GoItem&>(request));
    ++service.waitCreatCount;
}

void OnTemplateFailed(LoadRequest& request) {
    ReportFailure(static_cast<GoItem&>(request));
}

void OnTemplateCancelled(LoadRequest& request) {
    items.Forget(static_cast<GoItem&>(request));
}

void AdoptNewObject(const Ref<GoItem>& item, const Handle<GameObject>& go) {
    if (!item) {
        // The request went away while its object was being made, so nobody else would ever give
        // this object back.
        DestroyCreatedObject(go);
        return;
    }
    if (!go) {
        return;
    }
    items.SetObject(*item, go);
    // A root object would otherwise be destroyed together with its scene.
    if (!item->parent) {
        SceneManager::DontDestroyOnLoad(*go);
    }
    WebGLProfiles::Notify(&WebGLBaseProfile::OnCreateGameObject, item->claim.GetBundleName(),
                          item->claim.GetAssetName(), *go, ToUnderlying(item->loadPriority));
    // The copied pointer keeps the requester alive even if its OnCreate releases the request that
    // holds it.
    if (const auto requester = item->iRequester) {
        GuardedCall([&] { requester->OnCreate(go); });
    }
}

void Instantiate(const Ref<GoItem>& item) {
    // Template and parent are fetched before the call, since the new object's first callbacks may
    // release the request.
    const Handle<GameObject> prefab = item->GetPrefab();
    const Handle<Transform> parent = item->parent.Get();
    AdoptNewObject(item, RGUIEngine::IsOpen() ? RGUIGameObjects::Instantiate(prefab, parent)
                                              : Object::Instantiate(prefab, parent));
}

void PassOnPriority(const Ref<GoItem>& item) {
    if (item && item->go) {
        item->UpdateAttachLoadPriority();
    }
}

/// The object's first callbacks may have released the request or stopped the service. False when they have.
bool HandOut(const Ref<GoItem>& item) {
    if (!item) {
        return false;
    }
    // A request cancelled during its own creation still becomes a created one and begins its use,
    // and is then given back like any other object. So the pool meets just one kind of return.
    const bool isCancelled = std::exchange(item->state, LoadSuccAndCreated) == LoadSuccButCancelCreate;
    item->parent = nullptr;
    items.BeginUse(*item);
    if (isCancelled) {
        pool.InternalDestoryOrBackPool(*item);
    }
    return !isCancelled;
}

void HandOutAndQueueDelivery(const Ref<GoItem>& item) {
    if (HandOut(item)) {
        service.batchCreateCallbackList.push_back(item);
    }
}

void StartCreation(const Ref<GoItem>& item) {
    // If the pool's attempt has cost the request its life, nothing is built, and HandOut below
    // finds the empty Ref.
    if (!pool.TryGetGoInPool(*item) && item) {
        // Only priorities up to UIRenderSync may be spread over frames; higher ones get their
        // object within this call.
        if (RGUIEngine::IsOpen() && RGUIGameObjects::isUseAsyncCreate &&
            item->loadPriority <= LoadPriority::UIRenderSync) {
            // The state stays LoadSuccAndCreating, by which AdvanceAsyncCreation recognizes a
            // build that has not begun.
            service.waitAsyncCreateList.AddLast(item.Get());
            return;
        }
        Instantiate(item);
        PassOnPriority(item);
    }
    HandOutAndQueueDelivery(item);
}

void DeliverCreated() {
    while (!service.batchCreateCallbackList.empty()) {
        // The entry is copied and removed before the completion runs. A completion that makes an
        // urgent request gets back into this function, and then goes on with the next entry
        // instead of repeating this one.
        const Ref<GoItem> item = service.batchCreateCallbackList.front();
        service.batchCreateCallbackList.pop_front();
        // An earlier completion may have released it.
        if (item && item->state == LoadSuccAndCreated) {
            // The caller is emptied as it is told, so it cannot be told twice.
            std::exchange(item->caller, {}).Tell(item->id, Handle<GameObject>(item->go));
        }
    }
}

// Priorities above UIRenderSync are never held back. For the others either limit suffices: with 9
// objects made in the pass and a group limit of 4, a queue makes one more and stops at the total
// of 10.
bool IsOverBudget(LoadPriority priority, int createdFromQueue) {
    return budgetSwitch && priority <= LoadPriority::UIRenderSync &&
           (service.curTotalCreateCount >= maxTotalCreateCount ||
            createdFromQueue >= maxCreateCountInFrames[ToUnderlying(GetBudgetGroup(priority))]);
}

void UpdateCreateGo(LoadPriority priority) {
    std::deque<GoItem*>& queue = service.wiatCreateQueues[ToUnderlying(priority)];
    for (int created = 0; !queue.empty() && !IsOverBudget(priority, created);) {
        GoItem& item = *queue.front();
        // Taken out before anything else happens, because the steps below may free the request or
        // enter this function again for the same queue.
        queue.pop_front();
        --service.waitCreatCount;
        // Cancelled requests and those without a template leave the queue without using up the
        // budget.
        if (item.state == LoadSuccButCancelCreate) {
            items.Forget(item);
        } else if (!item.GetPrefab()) {
            ReportFailure(item);
        } else {
            // Counted before the creation, so that an urgent request made by its callbacks already
            // sees the new total. A request that only moves on to the list of objects built over
            // frames counts as well.
            ++created;
            ++service.curTotalCreateCount;
            StartCreation(&item);
        }
    }
    DeliverCreated();
}

/// True once the request has its object.
bool AdvanceAsyncCreation(const Ref<GoItem>& item) {
    // An object may have come back to the pool since the request joined the list, so the pool is
    // asked once more before a build begins.
    if (item->state == LoadSuccAndCreating && pool.TryGetGoInPool(*item)) {
        return true;
    }
    if (item && item->state == LoadSuccAndCreating) {
        item->state = LoadSuccAndAsyncCreating;
        item->rguiAsyncCreaterId =
            RGUIGameObjects::AsyncInstantiate(item->GetPrefab(), item->parent.Get(), item->loadPriority);
    }
    // The pool or the start of the build may have run code that cancelled or removed the request.
    if (!item || item->state != LoadSuccAndAsyncCreating) {
        return false;
    }
    bool isError = false;
    // No node and no error means that the build is still going on, and the next walk asks again.
    const RGUINode* node = RGUIGameObjects::TryGetAsyncInstantiateGameObject(item->rguiAsyncCreaterId, isError);
    if (node) {
        AdoptNewObject(item, node->GetGameObject());
        PassOnPriority(item);
    } else if (isError && item) {
        // This only marks the request as cancelled; a later walk takes it off the list and forgets
        // it.
        GameObjects::Release(item->id);
    }
    return node != nullptr;
}

void WalkAsyncCreations() {
    ByBudgetGroup curAsyncCreateCountInFrames{};
    while (RLinkedListNode<GoItem*>* place = service.waitAsyncCreateList.LoopNext()) {
        const Ref<GoItem> item = place->Value;
        const auto group = ToUnderlying(GetBudgetGroup(item->loadPriority));
        if (budgetSwitch && (service.curTotalAsyncCreateCount >= maxTotalAsyncCreateCount ||
                             curAsyncCreateCountInFrames[group] >= maxAsyncCreateCountInFrames[group])) {
            // The first request whose group is full ends the whole walk, not just its own turn.
            return;
        }
        if (item->state == LoadSuccButCancelCreate) {
            service.waitAsyncCreateList.Remove(place);
            items.Forget(*item);
        } else if (AdvanceAsyncCreation(item) && item) {
            // Only finished objects count. Requests that are merely begun or still being built
            // cost nothing.
            ++curAsyncCreateCountInFrames[group];
            ++service.curTotalAsyncCreateCount;
            // Has to come before the hand-out, which may give a cancelled request back to the pool
            // while the list would still point to it.
            service.waitAsyncCreateList.Remove(place);
            HandOutAndQueueDelivery(item);
        }
    }
}

void UpdateAsyncCreateGo() {
    if (service.waitAsyncCreateList.LoopBegin()) {
        {
            // Ends the walk on every way out, the early return at the budget included. The inner
            // scope makes that happen before DeliverCreated, whose completions may make urgent
            // requests and so get back here.
            const ScopeExit endWalk([] { service.waitAsyncCreateList.LoopEnd(); });
            WalkAsyncCreations();
        }
        DeliverCreated();
    }
}

void CancelCreation(GoItem& item) {
    // The old state tells whether RGUI is building the object and has to be stopped. The request
    // itself stays where it is until its queue or list comes to it.
    if (std::exchange(item.state, LoadSuccButCancelCreate) == LoadSuccAndAsyncCreating) {
        RGUIGameObjects::TryCancelAsyncInstantiateGameObject(item.rguiAsyncCreaterId, true);
    }
}

int InternalCreate(const Order& order, GoCaller caller, std::shared_ptr<GameObjects::IRequester> iRequester = {}) {
    RequireValid(order.loadPriority);
    if (!service.isInitialized) {
        // A refused request returns 0, here and below, and its completion is not called.
        return 0;
    }
    if (!IsInManifest(order.bundleName, order.assetName)) {
        WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line("[GameObjects] Create失败, 资源不在manifest中 {0}, {1}",
                                                               order.bundleName, order.assetName));
        return 0;
    }
    GoItem& item = items.Add(order.bundleName, order.assetName, order.useGoPool);
    // Copied now, because the urgent path below may finish and forget the request before the
    // return.
    const int id = item.id;
    item.parent = order.parent;
    item.caller = std::move(caller);
    item.iRequester = std::move(iRequester);
    item.isPreloadAttach = order.isPreloadAttach;
    item.claim.isPreloadRguiData = order.isPreloadAttach;
    loader.Add(item, order.loadPriority);
    // An urgent request does not wait for the next Update: its load, its queue and the builds over
    // frames are pushed on at once. Older requests of the same priority are served before it,
    // since the queue runs from its front.
    if (order.loadPriority >= LoadPriority::RenderSync) {
        loader.UpdateLoad(order.loadPriority);
        UpdateCreateGo(order.loadPriority);
        UpdateAsyncCreateGo();
    }
    return id;
}

Order OrderInId(int bundleNameId, int assetNameId, bool useGoPool, LoadPriority loadPriority,
                const Handle<Transform>& parent = {}) {
    return {StringPool::IdToLuaString(bundleNameId), StringPool::IdToLuaString(assetNameId), useGoPool, loadPriority,
            parent};
}

Order WithAttach(Order order) {
    order.isPreloadAttach = true;
    return order;
}

}  // namespace

// Other code reads the switch through this constant reference; only SetUseBudgetLimit writes it.
const bool& GameObjects::isUseBudgetLimit = budgetSwitch;

void GameObjects::Initialize() {
    service.isInitialized = true;
    AssetListeners::Connect();
    pool.Initialize();
}

void GameObjects::Update() {
    pool.Update();
    // The totals run from here to the next Update and include what urgent requests create in
    // between.
    service.curTotalCreateCount = 0;
    service.curTotalAsyncCreateCount = 0;
    // All loads are advanced before any creation, so a template that arrives now can become an
    // object in the same pass.
    for (int priority = kLoadPriorityCount - 1; priority >= 0 && loader.GetCount() > 0; --priority) {
        loader.UpdateLoad(LoadPriority{priority});
    }
    // From the highest priority down, so the urgent queues draw on the shared total first.
    for (int priority = kLoadPriorityCount - 1; priority >= 0 && service.waitCreatCount > 0; --priority) {
        // With the budgets off a queue is emptied once begun, but the total still keeps further ones from beginning.
        if (LoadPriority{priority} > LoadPriority::UIRenderSync || service.curTotalCreateCount < maxTotalCreateCount) {
            UpdateCreateGo(LoadPriority{priority});
        }
    }
    UpdateAsyncCreateGo();
}

void GameObjects::OnGameStop() {
    // Builds under way have to be stopped while the list still names them.
    for (GoItem* item : service.waitAsyncCreateList) {
        CancelCreation(*item);
    }
    // Drops the plain pointers in the queues and the list before Clear frees the requests they
    // point to.
    service = {};
    pool.OnGameStop();
    items.Clear(loader);
}

void GameObjects::SetUseBudgetLimit(bool isUse) {
    budgetSwitch = isUse;
}

int GameObjects::Create(std::string_view bundleName, std::string_view assetName, bool useGoPool, Completion complete,
                        LoadPriority loadPriority, const Handle<Transform>& parent) {
    return InternalCreate({bundleName, assetName, useGoPool, loadPriority, parent}, {std::move(complete)});
}

int GameObjects::CreateInId(int bundleNameId, int assetNameId, bool useGoPool, Completion complete,
                            LoadPriority loadPriority, const Handle<Transform>& parent) {
    return InternalCreate(OrderInId(bundleNameId, assetNameId, useGoPool, loadPriority, parent), {std::move(complete)});
}

int GameObjects::CreateAndAttachInId(int bundleNameId, int assetNameId, bool useGoPool, Completion complete,
                                     LoadPriority loadPriority, const Handle<Transform>& parent) {
    const Order order = OrderInId(bundleNameId, assetNameId, useGoPool, loadPriority, parent);
    return InternalCreate(WithAttach(order), {std::move(complete)});
}

int GameObjects::LuaCreateInId(int bundleNameId, int assetNameId, bool useGoPool, int completeFunId,
                               LoadPriority loadPriority, const Handle<Transform>& parent) {
    const Order order = OrderInId(bundleNameId, assetNameId, useGoPool, loadPriority, parent);
    // The answer goes to the script function with this id instead of a C++ completion.
    return InternalCreate(order, {.completeFunId = completeFunId});
}

int GameObjects::LuaCreateAndAttachInId(int bundleNameId, int assetNameId, bool useGoPool, int completeFunId,
                                        LoadPriority loadPriority, const Handle<Transform>& parent) {
    const Order order = OrderInId(bundleNameId, assetNameId, useGoPool, loadPriority, parent);
    return InternalCreate(WithAttach(order), {.completeFunId = completeFunId});
}

int GameObjects::CreateInIdWithRequester(int bundleNameId, int assetNameId, bool useGoPool, Completion complete,
                                         LoadPriority loadPriority, std::shared_ptr<IRequester> iRequester) {
    // Without a parent in the order, a newly built object becomes a root object.
    const Order order = OrderInId(bundleNameId, assetNameId, useGoPool, loadPriority);
    return InternalCreate(order, {std::move(complete)}, std::move(iRequester));
}

int GameObjects::CreateAndAttachInIdWithRequester(int bundleNameId, int assetNameId, bool useGoPool,
                                                  Completion complete, LoadPriority loadPriority,
                                                  std::shared_ptr<IRequester> iRequester) {
    const Order order = OrderInId(bundleNameId, assetNameId, useGoPool, loadPriority);
    return InternalCreate(WithAttach(order), {std::move(complete)}, std::move(iRequester));
}

Handle<GameObject> GameObjects::TryGetOrCreate(std::string_view bundleName, std::string_view assetName, bool useGoPool,
                                               const Handle<Transform>& parent) {
    if (!service.isInitialized) {
        return nullptr;
    }
    // This request never enters the loader or a queue, so priority and state are set by hand to
    // those of a request whose template has come.
    GoItem& item = items.Add(bundleName, assetName, useGoPool);
    item.loadPriority = LoadPriority::LogicSync;
    item.parent = parent;
    item.state = LoadSuccAndCreating;
    if (!item.claim.TryTake(item.loadPriority, RGUIEngine::IsOpen())) {
        items.Forget(item);
        return nullptr;
    }
    // Taking from the pool and instantiating both run foreign code, after which the plain
    // reference alone could not tell whether the request still exists.
    const Ref<GoItem> request = &item;
    if (!pool.TryGetGoInPool(item) && request) {
        Instantiate(request);
    }
    // The item may be read only once HandOut has confirmed that the request is alive and not
    // cancelled.
    return HandOut(request) ? item.go : nullptr;
}

Handle<GameObject> GameObjects::TryGetOrCreateInId(int bundleNameId, int assetNameId, bool useGoPool,
                                                   const Handle<Transform>& parent) {
    return TryGetOrCreate(StringPool::IdToLuaString(bundleNameId), StringPool::IdToLuaString(assetNameId), useGoPool,
                          parent);
}

void GameObjects::Release(int goItemId, Cleanup cleanup, bool isDelayDestroy) {
    GoItem* item = items.Find(goItemId);
    if (!item || item->state == LoadSuccButCancelCreate) {
        return;
    }
    if (item->IsWaiting()) {
        RequestLoader::Cancel(*item);
    } else if (item->state == LoadSuccAndCreating || item->state == LoadSuccAndAsyncCreating) {
        // This may come from the callbacks of the very object being created; HandOut then finds
        // the mark and gives the object back.
        CancelCreation(*item);
    } else {
        // Only a request that has its object keeps the cleanup; for a cancelled one it is dropped
        // unused.
        item->cleanup = std::move(cleanup);
        if (isDelayDestroy) {
            pool.DelayDestoryOrBackPool(*item);
        } else {
            pool.InternalDestoryOrBackPool(*item);
        }
    }
}

bool GameObjects::ReleaseInObj(const Handle<Object>& obj, Cleanup cleanup) {
    if (!obj || !obj->Is<GameObject>()) {
        return false;
    }
    if (!service.isInitialized) {
        // While the service is stopped, no request is looked up: the object is destroyed directly,
        // without the cleanup, and the answer is false.
        DestroyCreatedObject(obj.As<GameObject>());
        return false;
    }
    const GoItem* item = items.FindUsing(obj);
    if (item) {
        Release(item->id, std::move(cleanup));
    }
    return item != nullptr;
}

bool GameObjects::IsLoadComplete(int id) {
    const GoItem* item = items.Find(id);
    return item && item->state == LoadSuccAndCreated;
}

bool GameObjects::IsGoUsing(const Handle<GameObject>& object) {
    return items.FindUsing(object) != nullptr;
}

Handle<GameObject> GameObjects::TryGetGoPrefab(const Handle<GameObject>& object) {
    const GoItem* item = items.FindUsing(object);
    return item ? item->GetPrefab() : nullptr;
}

bool GameObjects::TryGetGoAbAssetName(const Handle<GameObject>& object, std::string& bundleName,
                                      std::string& assetName) {
    const GoItem* item = items.FindUsing(object);
    // Both texts are overwritten in either case, so those of an earlier call do not linger when
    // the object is unknown.
    bundleName = item ? item->claim.GetBundleName() : "";
    assetName = item ? item->claim.GetAssetName() : "";
    return item != nullptr;
}

void GameObjects::OnDestroyRGUIGo(const Handle<GameObject>& object) {
    items.DropObject(object);
}

GameObjects::Statistics GameObjects::GetStatistics() {
    return {items.GetGoCount(), pool.GetCount(), loader.GetCount(), service.waitCreatCount};
}

}  // namespace Lightfoot
