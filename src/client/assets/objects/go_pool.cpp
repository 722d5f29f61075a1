#include "client/assets/objects/go_pool.h"

#include "client/loading/memory/webgl_memory.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

using enum RequestState;

constexpr int maxCountInPool = 100;
constexpr int kCleanupVisitsPerPass = 10;

// The destroy scan is metered in units of work.
constexpr int kDestroyBudget = 19;
constexpr int kVisitCost = 1;
constexpr int kForgetCost = 6;
constexpr int kExpireCost = 11;

ByLifeLevel ChooseLifeTimes() {
    switch (WebGLMemory::memoryCapacity) {
        case WebGLMemory::MemoryCapacity::Big:
            return {240, 360, 600, 1200};
        case WebGLMemory::MemoryCapacity::Normal:
            return {180, 300, 600, 1200};
        case WebGLMemory::MemoryCapacity::Low:
            return {60, 180, 300, 600};
    }
    return {30, 60, 120, 300};
}

uint64_t GetTemplateKey(const GoItem& item) {
    return item.claim.GetAsset().GetKey();
}

}  // namespace

void GoPool::Initialize() {
    goPoolRoot = GameObject::Create("WebGLGoPool");
    goPoolRoot->SetActive(false);
    SceneManager::DontDestroyOnLoad(*goPoolRoot);
    lifeTimes = ChooseLifeTimes();
}

void GoPool::OnGameStop() {
    goPool.clear();
    goCountInPool = 0;
    waitCleanupList.clear();
    delayDestroyList.clear();
    Object::Destroy(std::exchange(goPoolRoot, nullptr));
}

void GoPool::Update() {
    UpdateCleanup();
    for (const Ref<GoItem>& item : std::exchange(delayDestroyList, {})) {
        if (item) {
            InternalDestoryOrBackPool(*item);
        }
    }
    items.waitDestroyList.Walk(kDestroyBudget, [this](GoItem& item) { return VisitForDestroy(item); });
}

void GoPool::InternalDestoryOrBackPool(GoItem& item) {
    if (item.state != LoadSuccAndCreated) {
        return;
    }
    if (!item.go || !GameObjects::isUseGoPool || !item.useGoPool || !HasRoomFor(item)) {
        InternalDestoryGo(item);
        return;
    }
    items.EndUse(item);
    item.state = LoadSuccAndCreatedButInPool;
    ++goCountInPool;
    if (item.cleanup) {
        waitCleanupList.emplace_back(&item);
    }
    const Ref<GoItem> parked = &item;
    TryBackGoPoolRooTransform(item);
    if (parked) {
        InternalBackPool(item);
    }
}

bool GoPool::HasRoomFor(const GoItem& item) const {
    const auto pooled = goPool.find(GetTemplateKey(item));
    return goPoolRoot && (pooled == goPool.end() || pooled->second.Count() < maxCountInPool);
}

void GoPool::TryBackGoPoolRooTransform(GoItem& item) const {
    item.go->GetTransform()->SetParent(goPoolRoot->GetTransform(), false);
}

void GoPool::InternalBackPool(GoItem& item) {
    item.poolNode = goPool[GetTemplateKey(item)].AddLast(&item);
    item.intoPoolTime = SRPTime::GetFrameTime();
}

void GoPool::LeavePool(GoItem& item) {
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
    LeavePool(*old);
    if (!old->go) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Format("[GameObjects] TryGetGoInPool，GameObject已被业务层非法释放, {0}, {1}, {2}",
                                   old->claim.GetBundleName(), old->claim.GetAssetName(), item.GetPrefab()->GetName()));
        items.Forget(*old);
        return false;
    }
    const auto requester = item.iRequester;
    const auto oldRequester = old->iRequester;
    items.TakeOverObject(item, *old);
    item.life.TryUpLifeLvel(LifeRules());
    Resume(item);
    if (old && requester) {
        GuardedCall([&] { requester->OnGetInPool(oldRequester.get()); });
    }
    if (old) {
        items.Forget(*old);
    }
    return true;
}

void GoPool::Resume(const GoItem& item) {
    const Handle<GameObject> go = item.go;
    const Handle<GameObject> prefab = item.GetPrefab();
    go->SetActive(true);
    go->GetTransform()->SetParent(item.parent.Get(), false);
    if (go && prefab) {
        const Transform& pose = *prefab->GetTransform();
        go->GetTransform()->SetLocalPose(pose.GetLocalPosition(), pose.GetLocalRotation(), pose.GetLocalScale());
    }
}

void GoPool::InternalDestoryGo(GoItem& item) {
    Object::Destroy(item.go);
    items.Forget(item);
}

/// At most one in a pass, since it is a script's work.
void GoPool::UpdateCleanup() {
    for (int visits = 0; visits < kCleanupVisitsPerPass && !waitCleanupList.empty(); ++visits) {
        const Ref<GoItem> item = waitCleanupList.front();
        waitCleanupList.pop_front();
        if (item && item->cleanup) {
            const Handle<GameObject> go = item->go;
            const GameObjects::Cleanup cleanup = std::exchange(item->cleanup, nullptr);
            GuardedCall([&] { cleanup(go); });
            return;
        }
    }
}

int GoPool::VisitForDestroy(GoItem& item) {
    if (item.state == LoadSuccAndCreated && !item.go) {
        items.Forget(item);
        return kForgetCost;
    }
    if (item.poolNode && item.life.HasRunOut(lifeTimes, SRPTime::GetFrameTime() - item.intoPoolTime)) {
        LeavePool(item);
        InternalDestoryGo(item);
        return kExpireCost;
    }
    return kVisitCost;
}

}  // namespace Lightfoot
