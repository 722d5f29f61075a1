/*
 * Parks released objects, switched off, for later requests for the same template, or destroys
 * them. InternalDestoryOrBackPool chooses between the two. A parked object enters goPool at once,
 * or by way of delayBackPoolList if it is a carrier, and leaves through TryGetGoInPool or when
 * VisitForDestroy finds it expired. Update spreads the slow work over many passes. Engine calls
 * and callbacks may recycle a record midway, so the code holds a Ref across them and tests it
 * again. Nothing is parked before Initialize has made the root.
 */
#include "client/assets/objects/go_pool.h"

#include "client/loading/memory/webgl_memory.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/graphic/rgui_grey.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

using enum RequestState;

// Counted for each template, not for the pool as a whole.
constexpr int maxCountInPool = 100;
constexpr int kCleanupVisitsPerPass = 10;

// The destroy scan is metered in units of work.
constexpr int kDestroyBudget = 19;
// VisitForDestroy returns one of these three, as the price of its visit.
constexpr int kVisitCost = 1;
constexpr int kForgetCost = 6;
constexpr int kExpireCost = 11;

// So is the scan of the objects that wait to enter the pool.
constexpr int kDelayBackBudget = 10;
// With a budget of 10, two entries end a pass (10, 4, -2), while carriers that are still loaded
// cost 1 and allow eleven visits.
constexpr int kEnterPoolCost = 6;

// With RGUI on, the objects of these two templates carry other objects.
constexpr std::string_view moveableobjPrefabName = "moveableobejct.prefab";
constexpr std::string_view followUiPrefabName = "followui.prefab";

// Idle seconds allowed at each life level. With RGUI on, no level lives longer than with it off,
// except in the last case, which makes no difference.
ByLifeLevel ChooseLifeTimes() {
    const bool isRgui = RGUIEngine::IsOpen();
    switch (WebGLMemory::memoryCapacity) {
        case WebGLMemory::MemoryCapacity::Big:
            return isRgui ? ByLifeLevel{60, 120, 180, 180} : ByLifeLevel{240, 360, 600, 1200};
        case WebGLMemory::MemoryCapacity::Normal:
            return isRgui ? ByLifeLevel{60, 120, 120, 120} : ByLifeLevel{180, 300, 600, 1200};
        case WebGLMemory::MemoryCapacity::Low:
            return isRgui ? ByLifeLevel{60, 60, 60, 60} : ByLifeLevel{60, 180, 300, 600};
    }
    return {30, 60, 120, 300};
}

// Needs a claim that still holds its template, so it must be called before Forget.
uint64_t GetTemplateKey(const GoItem& item) {
    return item.claim.GetAsset().GetKey();
}

bool IsCarrier(const GoItem& item) {
    const std::string& name = item.claim.GetAssetName();
    return RGUIEngine::IsOpen() && (name == moveableobjPrefabName || name == followUiPrefabName);
}

/// A following interface keeps what it carries in its first child.
bool IsUnloaded(const GoItem& carrier) {
    const RGUINode* node = RGUINodeTree::GetNodeInGo(carrier.go);
    // A following interface without a first child has no holder and counts as still loaded.
    const RGUINode* holder = carrier.claim.GetAssetName() == followUiPrefabName ? node->firstChild : node;
    return holder && !holder->IsExistsChildNode();
}

bool HasExpired(const GoItem& item, const ByLifeLevel& lifeTimes) {
    const float idleSeconds = SRPTime::GetFrameTime() - item.intoPoolTime;
    // With RGUI on, only the level and the idle time count: at Big capacity, level 1 expires after
    // 120 idle seconds.
    return RGUIEngine::IsOpen() ? idleSeconds >= static_cast<float>(lifeTimes[item.life.lifeLevel])
                                : item.life.HasRunOut(lifeTimes, idleSeconds);
}

}  // namespace

void GoPool::Initialize() {
    constexpr std::string_view kRootName = "WebGLGoPool";
    if (RGUIEngine::IsOpen()) {
        RGUINode& root = *RGUIGameObjects::CreateRguiEngineRoot(kRootName);
        root.MarkLogicRootTransform();
        goPoolRoot = root.GetGameObject();
    } else {
        goPoolRoot = GameObject::Create(kRootName);
    }
    goPoolRoot->SetActive(false);
    SceneManager::DontDestroyOnLoad(*goPoolRoot);
    // Chosen once, so the memory capacity and the RGUI mode must be settled before this.
    lifeTimes = ChooseLifeTimes();
}

void GoPool::OnGameStop() {
    goPool.clear();
    goCountInPool = 0;
    waitCleanupList.clear();
    delayDestroyList.clear();
    delayBackPoolList.clear();
    // The root is emptied before the call, so HasRoomFor refuses objects that are released from
    // here on.
    DestroyCreatedObject(std::exchange(goPoolRoot, nullptr));
}

void GoPool::Update() {
    UpdateCleanup();
    // Takes the whole list, so a release that is queued during the walk waits for the next pass. A
    // record recycled meanwhile leaves an empty Ref.
    for (const Ref<GoItem>& item : std::exchange(delayDestroyList, {})) {
        if (item) {
            InternalDestoryOrBackPool(*item);
        }
    }
    UpdateDelayBackPool();
    items.waitDestroyList.Walk(kDestroyBudget, [this](GoItem& item) { return VisitForDestroy(item); });
}

void GoPool::InternalDestoryOrBackPool(GoItem& item) {
    // Also stops a second release, since a parked record has another state.
    if (item.state != LoadSuccAndCreated) {
        return;
    }
    // An object that is destroyed here never gets its cleanup; that is only for pooled ones.
    if (!item.IsValidGo() || !GameObjects::isUseGoPool || !item.useGoPool || !HasRoomFor(item)) {
        InternalDestoryGo(item);
        return;
    }
    items.EndUse(item);
    item.state = LoadSuccAndCreatedButInPool;
    // Counted before it is in goPool, so carriers that still wait are included.
    ++goCountInPool;
    if (item.cleanup) {
        waitCleanupList.emplace_back(&item);
    }
    // Switching off or moving the object can run callbacks that recycle the record.
    const Ref<GoItem> parked = &item;
    TryBackGoPoolRooTransform(item);
    if (parked && IsCarrier(item)) {
        delayBackPoolList.push_back(parked);
    } else if (parked) {
        InternalBackPool(item);
    }
}

bool GoPool::HasRoomFor(const GoItem& item) const {
    const auto pooled = goPool.find(GetTemplateKey(item));
    // The object that would be the 101st of its template is destroyed instead. Carriers have no
    // limit.
    return goPoolRoot && (pooled == goPool.end() || pooled->second.Count() < maxCountInPool || IsCarrier(item));
}

void GoPool::TryBackGoPoolRooTransform(GoItem& item) const {
    RGUINode* node = RGUINodeTree::GetNodeInGo(item.go);
    // Switching it off where it is costs less than the move, and a logic root outlasts its children.
    if (node && node->parent->HasFlag(RGUINodeFlag::LogicRootTransfom)) {
        // Resume and InternalDestoryGo lift this again.
        node->SetForceActiveOff(true);
        node->SetGoActive(false);
    } else {
        item.go->GetTransform()->SetParent(goPoolRoot->GetTransform(), false);
    }
}

void GoPool::InternalBackPool(GoItem& item) {
    // Added at the end, so each list runs from oldest to newest. A set poolNode marks the record
    // as listed.
    item.poolNode = goPool[GetTemplateKey(item)].AddLast(&item);
    // The idle time starts here, so a carrier's wait in delayBackPoolList does not count.
    item.intoPoolTime = SRPTime::GetFrameTime();
}

void GoPool::LeavePool(GoItem& item) {
    // The record must be listed, since the result is used without a check. Empty lists are erased,
    // so a template found in goPool has at least one object.
    const auto pooled = goPool.find(GetTemplateKey(item));
    pooled->second.Remove(std::exchange(item.poolNode, nullptr));
    if (pooled->second.Count() == 0) {
        goPool.erase(pooled);
    }
    --goCountInPool;
}

/// The oldest that may go to this request. While that one waits for its cleanup, there is none.
GoItem* GoPool::FindReusable(const GoItem& item) const {
    const auto pooled = goPool.find(GetTemplateKey(item));
    if (!GameObjects::isUseGoPool || !item.useGoPool || pooled == goPool.end()) {
        return nullptr;
    }
    for (GoItem* old : pooled->second) {
        // An object without a requester suits everyone; otherwise its requester decides, and a
        // refusal moves the search to the next one.
        if (!old->iRequester || old->iRequester->IsCanGetInObjPool(item.iRequester.get())) {
            return old->cleanup ? nullptr : old;
        }
    }
    return nullptr;
}

bool GoPool::TryGetGoInPool(GoItem& item) {
    const Ref<GoItem> old = FindReusable(item);
    if (!old) {
        return false;
    }
    // Done before the validity check because both outcomes end in Forget, which wants the record
    // in no list but the scan.
    LeavePool(*old);
    if (!old->IsValidGo()) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[GameObjects] TryGetGoInPool，GameObject已被业务层非法释放, {0}, {1}, {2}",
                      old->claim.GetBundleName(), old->claim.GetAssetName(), item.GetPrefab()->GetName()));
        items.Forget(*old);
        return false;
    }
    // These copies keep both requesters alive, even if Resume's callbacks recycle either record.
    const auto requester = item.iRequester;
    const auto oldRequester = old->iRequester;
    // From here the old record has no object, so forgetting it below gives back only its template
    // reference and its requester.
    items.TakeOverObject(item, *old);
    item.life.TryUpLifeLvel(LifeRules());
    Resume(item);
    if (old && requester) {
        GuardedCall([&] { requester->OnGetInPool(oldRequester.get()); });
    }
    if (old) {
        // Comes after OnGetInPool because it disposes the old requester, which that call still
        // receives.
        items.Forget(*old);
    }
    return true;
}

void GoPool::Resume(const GoItem& item) {
    // Local copies, since activation or the new parent may run code that empties the record.
    const Handle<GameObject> go = item.go;
    const Handle<GameObject> prefab = item.GetPrefab();
    item.UpdateAttachLoadPriority();
    if (RGUINode* node = RGUINodeTree::GetNodeInGo(go)) {
        node->SetForceActiveOff(false);
    }
    go->SetActive(true);
    RGUIGrey::OnStartResumeInGoPool();
    go->GetTransform()->SetParent(item.parent.Get(), false);
    RGUIGrey::OnStopResumeInGoPool();
    if (go && prefab) {
        // The last user may have moved the object, so it gets the template's local pose back.
        // Other changes are left to the cleanup.
        const Transform& pose = *prefab->GetTransform();
        go->GetTransform()->SetLocalPose(pose.GetLocalPosition(), pose.GetLocalRotation(), pose.GetLocalScale());
    }
}

void GoPool::InternalDestoryGo(GoItem& item) {
    // An object that is already gone is not destroyed twice; its record is still forgotten.
    const Handle<GameObject> go = item.IsValidGo() ? item.go : nullptr;
    if (RGUINode* node = RGUINodeTree::GetNodeInGo(go)) {
        node->SetForceActiveOff(false);
    }
    // RGUI switches the object off at once, and its callbacks may release the request again.
    const Ref<GoItem> destroyed = &item;
    // Set before the destruction, so a release from its callbacks finds no created object and
    // returns early in InternalDestoryOrBackPool.
    item.state = LoadSuccButCancelCreate;
    DestroyCreatedObject(go);
    if (destroyed) {
        items.Forget(item);
    }
}

void GoPool::UpdateDelayBackPool() {
    int budget = kDelayBackBudget;
    // The starting size limits the visits, so a carrier put back at the end is not looked at twice
    // in one pass.
    for (size_t visits = delayBackPoolList.size(); visits > 0 && !delayBackPoolList.empty() && budget >= 0; --visits) {
        GoItem& item = *delayBackPoolList.front();
        delayBackPoolList.pop_front();
        if (!item.IsValidGo()) {
            // It never reached goPool, so LeavePool cannot lower the count for it.
            --goCountInPool;
            items.Forget(item);
        } else if (IsUnloaded(item)) {
            InternalBackPool(item);
            budget -= kEnterPoolCost;
        } else {
            delayBackPoolList.emplace_back(&item);
            budget -= kVisitCost;
        }
    }
}

/// At most one in a pass, since it is a script's work.
void GoPool::UpdateCleanup() {
    // Entries whose record is gone or has no cleanup left are skipped, up to ten in a pass.
    for (int visits = 0; visits < kCleanupVisitsPerPass && !waitCleanupList.empty(); ++visits) {
        const Ref<GoItem> item = waitCleanupList.front();
        waitCleanupList.pop_front();
        if (item && item->cleanup) {
            const Handle<GameObject> go = item->go;
            // Cleared before the call; until then FindReusable holds the object back.
            const GameObjects::Cleanup cleanup = std::exchange(item->cleanup, nullptr);
            GuardedCall([&] { cleanup(go); });
            return;
        }
    }
}

int GoPool::VisitForDestroy(GoItem& item) {
    // The object was destroyed without a release, so the record gives its template back here.
    if (item.state == LoadSuccAndCreated && !item.go) {
        items.Forget(item);
        return kForgetCost;
    }
    // Parked carriers that still wait have no poolNode and cannot expire.
    if (item.poolNode && HasExpired(item, lifeTimes)) {
        // Must come first: forgetting the record gives up the claim that supplies the list's key.
        LeavePool(item);
        InternalDestoryGo(item);
        return kExpireCost;
    }
    return kVisitCost;
}

}  // namespace Lightfoot
