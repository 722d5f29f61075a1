/*
 * Keeps finished game objects for reuse, stacked by a group id made from the bits of their
 * component types, so that a taker gets an object that already has the right components. A
 * returning object first waits in a queue chosen by its node's depth, and Update moves it into its
 * stack or destroys it, within a budget per frame. Update also makes objects in advance and trims
 * idle ones. All of this shares one state, which Initialize fills and OnGameStop sets back, and
 * Update does nothing while that state has no root.
 */
#include "client/rgui/core/nodes/rgui_game_object_pool.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include "base/state_text.h"

#include "base/log.h"
#include "client/assets/objects/game_objects.h"
#include "client/rgui/core/nodes/depth_queues.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/objects/game_layers.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

using Pool = RGUIGameObjectPool;

struct GoItem {
    Handle<GameObject> go;
    // The frame time of the push. Objects made in advance are stamped too, so they also age and
    // can be trimmed.
    float lastReleaseTime = 0.0f;
};

struct WaitBackPoolGoItem {
    Handle<GameObject> gameObject;
    int componentGroupId = 0;
    // The object still waits its turn, but is then destroyed instead of entering a stack.
    bool isDestroyObj = false;
};

/// Objects of one group that are made in advance.
struct WaitCreateObjSettingItem {
    // Must start at 1 or more. UpdateCreateObj decrements before it compares with 0, so an entry
    // that began at 0 would go to -1 and stay at the front of the queue.
    int count = 0;
    int groupId = 0;
};

struct Limits {
    int releaseTime;              ///< The seconds that an object must have been idle to be trimmed.
    int releaseThreadCount;       ///< Trimming runs while more are pooled.
    int maxGoPoolThreadCount;     ///< While more are pooled, a returning object is destroyed.
    int waitBackPoolThreadCount;  ///< While more are waiting, a childless object is destroyed without waiting.
};

// In each set, trimming starts well before returning objects are turned away. With the normal
// limits, a pool of 25000 is being trimmed (above 20000) and still accepts objects (not above
// 30000).
constexpr Limits kBigLimits{60, 30000, 40000, 25000};
constexpr Limits kNormalLimits{60, 20000, 30000, 16000};
constexpr Limits kLowLimits{30, 10000, 20000, 8000};

constexpr ReturnBudget kReturnBudget{.big = 5, .normal = 12, .low = 20, .stalledDesktop = 300};
constexpr int kMaxCreatedPerFrame = 1000;
constexpr int kTrimBudget = 10;
constexpr int kLowMemoryTrimBudget = 30;
constexpr int kTrimCostOfDestroying = 3;

template <class... Types>
constexpr WaitCreateObjSettingItem InAdvance(int count, Types... types) {
    // The bits are joined with OR, so the order in which the types are listed makes no difference
    // to the id.
    return {count, (GroupBitOf(types) | ...)};
}

// The counts add up to 21885 objects. At kMaxCreatedPerFrame that is 22 frames of work, of which
// the plain Transform objects at the front take the first 8.
std::deque<WaitCreateObjSettingItem> ListObjectsToCreate() {
    using enum ComType;
    return {
        InAdvance(8000, Transform),
        InAdvance(700, Transform, MeshFilter, MeshRenderer),
        InAdvance(150, Transform, SkinnedMeshRenderer),
        InAdvance(50, Transform, TrailRenderer),
        InAdvance(80, Transform, CapsuleCollider),
        InAdvance(150, Transform, Animator),
        InAdvance(400, Transform, ParticleSystem),
        InAdvance(15, Transform, LineRenderer),
        InAdvance(30, Transform, ParticleSystem, LineRenderer),
        InAdvance(30, Transform, Animation),
        InAdvance(15, Transform, MeshFilter, MeshRenderer, MeshCollider),
        InAdvance(3000, RectTransform),
        InAdvance(50, RectTransform, CanvasRenderer, Animator),
        InAdvance(7000, RectTransform, CanvasRenderer),
        InAdvance(150, RectTransform, CanvasRenderer, Canvas),
        InAdvance(150, RectTransform, CanvasRenderer, CanvasGroup),
        InAdvance(150, RectTransform, CanvasRenderer, ParticleSystem),
        InAdvance(150, RectTransform, ParticleSystem),
        InAdvance(400, RectTransform, CanvasGroup),
        InAdvance(150, RectTransform, Canvas),
        InAdvance(300, RectTransform, Canvas, CanvasGroup),
        InAdvance(50, RectTransform, Canvas, CanvasGroup, Animator),
        InAdvance(50, RectTransform, Canvas, GraphicRaycaster),
        InAdvance(50, RectTransform, TrailRenderer),
        InAdvance(200, RectTransform, Animator),
        InAdvance(350, RectTransform, MeshFilter, MeshRenderer),
        InAdvance(15, RectTransform, LineRenderer),
        InAdvance(50, RectTransform, CanvasRenderer, CanvasGroup, Animator),
    };
}

/// The stack of the group asked for last. Objects are taken and given back in runs of one group, and the map keeps
/// its entries where they lie until it is cleared.
struct LastStack {
    int groupId = 0;
    // Points into poolDic, so it has to become null whenever the map is cleared; assigning a fresh
    // State does both.
    std::vector<GoItem>* stack = nullptr;
};

struct State {
    Handle<Transform> root;
    Limits limits = kLowLimits;
    std::unordered_map<int, std::vector<GoItem>> poolDic;
    LastStack lastStack;
    // Holds each key of poolDic once, in the order of first lookup, so that trimming can go round
    // the stacks by index.
    std::vector<int> groupIdList;
    size_t curReleasePoolIndex = 0;
    std::deque<WaitCreateObjSettingItem> waitCreateObjQueue;
    DepthQueues<WaitBackPoolGoItem> waitBackPoolQueues;
    // Both sets are filled only in debug mode. Removal tests whether the set is empty, not the
    // mode, so entries still leave after the mode is switched off.
    std::unordered_set<Handle<GameObject>> debugWaitBackGoSet;
    std::unordered_set<Handle<GameObject>> debugInPoolGoSet;
    // The sum of all stack sizes. Push and Pop keep it in step, so stacks should be changed
    // through them alone.
    int inPoolGoCount = 0;
    int waitBackPoolGoCount = 0;
} state;

bool IsAtRest() {
    return !state.root && state.poolDic.empty() && !state.lastStack.stack && state.groupIdList.empty() &&
           state.curReleasePoolIndex == 0 && state.waitCreateObjQueue.empty() &&
           state.waitBackPoolQueues.GetMaxDepth() == -1 && state.debugWaitBackGoSet.empty() &&
           state.debugInPoolGoSet.empty() && state.inPoolGoCount == 0 && state.waitBackPoolGoCount == 0;
}

const Base::ServiceStates::Entry entry{"RGUIGameObjectPool", state, IsAtRest};

bool HasLowMemory() {
    return WebGLMemory::memoryCapacity == WebGLMemory::MemoryCapacity::Low;
}

int CountChildren(const GameObject& go) {
    return go.GetTransform()->GetChildCount();
}

// Apart from the test of the last stack, which then needs none of the registers that the map's lookup saves and
// restores at each call.
[[gnu::noinline]] std::vector<GoItem>& LookUpPool(int groupId) {
    // Asking for a group is enough to create its empty stack and add it to the trimming round,
    // even if nothing is ever pushed there.
    const auto [entry, isNew] = state.poolDic.try_emplace(groupId);
    if (isNew) {
        state.groupIdList.push_back(groupId);
    }
    state.lastStack = {groupId, &entry->second};
    return entry->second;
}

std::vector<GoItem>& GetPoolInComponenGroupId(int groupId) {
    // The pointer is tested as well as the id, because groupId starts at 0 and would match a
    // request for group 0 before any stack was looked up.
    if (state.lastStack.stack && state.lastStack.groupId == groupId) {
        return *state.lastStack.stack;
    }
    return LookUpPool(groupId);
}

void Push(int groupId, const Handle<GameObject>& go) {
    GetPoolInComponenGroupId(groupId).push_back({go, SRPTime::GetFrameTime()});
    ++state.inPoolGoCount;
}

// The stack must not be empty; both callers test that first.
Handle<GameObject> Pop(std::vector<GoItem>& stack) {
    const Handle<GameObject> go = stack.back().go;
    stack.pop_back();
    --state.inPoolGoCount;
    if (!state.debugInPoolGoSet.empty()) {
        state.debugInPoolGoSet.erase(go);
    }
    return go;
}

void CheckHasNoNode(std::string_view operation, const Handle<GameObject>& go) {
    if (RGUINodeTree::GetNodeInGo(go)) {
        Log::Error("[RGUIGameObjectPool]{0}, BigBug!!!, NodeTree的goNodeDic中还有go: {1}, {2}", operation,
                   go->GetName(), CountChildren(*go));
    }
}

// These checks only log, so the object is handed out even if one fails. The last works the group
// out afresh from the live components, and so notices a set that changed after the stored id was
// calculated.
void CheckTakenObject(const Handle<GameObject>& go, int groupId) {
    CheckHasNoNode("TryGetGoInPool", go);
    if (CountChildren(*go) > 0) {
        Log::Error("[RGUIGameObjectPool]TryGetGoInPool, BigBug!!!, 子节点数量不为0 ： {0}, {1}", go->GetName(),
                   CountChildren(*go));
    }
    if (GameObjects::IsGoUsing(go)) {
        Log::Error("[RGUIGameObjectPool]TryGetGoInPool, BigBug!!!, go仍在使用中，未正确Destroy ： {0}, {1}",
                   go->GetName(), CountChildren(*go));
    }
    if (const int actual = RGUICore::CalcComponentGroupId(go->GetComponentList()); actual != groupId) {
        Log::Error(
            "[RGUIGameObjectPool]TryGetGoInPool, BigBug!!!, componentGroupId不一致, 可能未正确使用AddComonent: {0}, "
            "{1}, {2}",
            go->GetName(), groupId, actual);
    }
}

void UpdateCreateObj() {
    for (int made = 0; made < kMaxCreatedPerFrame && !state.waitCreateObjQueue.empty(); ++made) {
        // Copied first, because the entry may be popped before the object is made.
        const int groupId = state.waitCreateObjQueue.front().groupId;
        if (--state.waitCreateObjQueue.front().count == 0) {
            state.waitCreateObjQueue.pop_front();
        }
        const Handle<GameObject> go = RGUIGameObjects::CreateSimpleGo("r", groupId, state.root);
        go->AddComponent<RGUIEntity>();
        Push(groupId, go);
    }
}

/// Returns whether the object entered the pool, which alone costs budget.
bool TakeBack(const WaitBackPoolGoItem& item) {
    const Handle<GameObject>& go = item.gameObject;
    if (!state.debugWaitBackGoSet.empty()) {
        state.debugWaitBackGoSet.erase(go);
    }
    // The object may have been destroyed while it waited, which leaves an item with an empty
    // handle and nothing to pool.
    if (!go) {
        Log::Error("[RGUIGameObjectPool] BatchGoBackPool, 在回收过程中被非法释放");
        return false;
    }
    // The count is compared before the push: with the low limits, an object that finds 20000
    // pooled still goes in and makes 20001, and the next one is destroyed.
    if (item.isDestroyObj || state.inPoolGoCount > state.limits.maxGoPoolThreadCount) {
        RGUIGameObjects::DestroySimpleGo(go, false);
        return false;
    }
    if (RGUIEngine::IsDebug()) {
        if (!state.debugInPoolGoSet.insert(go).second) {
            Log::Error("[RGUIGameObjectPool] UpdateGoBackPool, BigBug!!! 重复添加go进池： {0}", go->GetName());
        }
        CheckHasNoNode("UpdateGoBackPool", go);
    }
    // The move comes before the switching on. Initialize made the root inactive, so the object can
    // be active in itself without coming alive in the scene, and the next taker finds it switched
    // on.
    go->GetTransform()->SetParent(state.root, false);
    go->SetActive(true);
    go->SetLayer(RGameLayers::Default);
    Push(item.componentGroupId, go);
    return true;
}

/// An object that still has children holds up its queue.
bool IsReady(const WaitBackPoolGoItem* item) {
    if (!item) {
        return false;
    }
    const GameObject* go = item->gameObject.Get();
    // An item whose object is gone counts as ready, so that TakeBack can discard it; otherwise it
    // would block its queue for good.
    return !go || CountChildren(*go) == 0;
}

void UpdateGoBackPool() {
    DepthQueues<WaitBackPoolGoItem>& queues = state.waitBackPoolQueues;
    int budget = state.waitBackPoolGoCount > 0 ? kReturnBudget.ForThisFrame() : 0;
    // Going from deep to shallow lets a whole branch return in one call: once a child at depth 3
    // has moved to the root, its parent at depth 2 may be childless and ready. A front item that
    // is not ready ends only its own depth.
    for (int depth = queues.GetMaxDepth(); depth >= 0 && budget > 0; --depth) {
        while (budget > 0 && IsReady(queues.Peek(depth))) {
            --state.waitBackPoolGoCount;
            budget -= TakeBack(queues.Pop(depth)) ? 1 : 0;
        }
    }
}

void UpdateReleasePool() {
    // Past this test something has been pooled, so groupIdList has at least one entry for the
    // index and the modulo below.
    if (state.inPoolGoCount <= state.limits.releaseThreadCount) {
        return;
    }
    const float idleSince = SRPTime::GetFrameTime() - static_cast<float>(state.limits.releaseTime);
    // The loop also runs at a budget of 0. From 10, it can destroy at most 4 objects (10, 7, 4, 1,
    // then -2) or look at 11 stacks without destroying any.
    for (int budget = HasLowMemory() ? kLowMemoryTrimBudget : kTrimBudget; budget >= 0;) {
        std::vector<GoItem>& stack = state.poolDic.at(state.groupIdList[state.curReleasePoolIndex]);
        // The index is kept between frames, so the round resumes where it stopped rather than
        // favouring the first groups.
        state.curReleasePoolIndex = (state.curReleasePoolIndex + 1) % state.groupIdList.size();
        // The back is the newest entry, so if it has been idle too long, those below have been as
        // well. A stack in steady use is left whole, however old its bottom is.
        if (!stack.empty() && stack.back().lastReleaseTime < idleSince) {
            RGUIGameObjects::DestroySimpleGo(Pop(stack), true);
            budget -= kTrimCostOfDestroying;
        } else {
            --budget;
        }
    }
}

}  // namespace

// These refer to members of state, which is reset by assignment and stays where it is, so they
// remain valid after OnGameStop.
const int& RGUIGameObjectPool::inPoolGoCount = state.inPoolGoCount;
const int& RGUIGameObjectPool::waitBackPoolGoCount = state.waitBackPoolGoCount;

void RGUIGameObjectPool::Initialize() {
    RGUINode& rootNode = *RGUIGameObjects::CreateRguiEngineRoot("RguiGoPool");
    rootNode.SetGoActive(false);
    SceneManager::DontDestroyOnLoad(*rootNode.GetGameObject());
    state.root = rootNode.transform;
    // With low memory the limits keep their default, kLowLimits, and nothing is made in advance.
    if (!HasLowMemory()) {
        state.limits = WebGLMemory::memoryCapacity == WebGLMemory::MemoryCapacity::Big ? kBigLimits : kNormalLimits;
        state.waitCreateObjQueue = ListObjectsToCreate();
    }
}

void RGUIGameObjectPool::OnCreateGameRootNodes() {
    for (const std::string_view path :
         {"GameRoot/UILayer", "GameRoot/SceneObjLayer", "GameRoot/EffectLayer", "GameRoot/LoaderLayer"}) {
        if (RGUINode* node = RGUINodeTree::GetNodeInGo(GameObject::Find(path))) {
            node->MarkLogicRootTransform();
        }
    }
}

void RGUIGameObjectPool::OnGameStop() {
    // The root has to be destroyed before the reset, which drops the handle to it.
    if (state.root) {
        RGUIGameObjects::DestroySimpleGo(state.root->GetGameObject(), true);
    }
    state = {};
}

void RGUIGameObjectPool::Update() {
    if (state.root) {
        UpdateCreateObj();
        UpdateGoBackPool();
        // Trimming comes last, so it judges the count after this frame's additions.
        UpdateReleasePool();
    }
}

// Hands out the object pooled last, or null if the group has none. The object is still beneath the
// pool's inactive root, and placing it elsewhere is left to the caller.
Handle<GameObject> RGUIGameObjectPool::TryGetGoInPool(int componentGroupId) {
    std::vector<GoItem>& stack = GetPoolInComponenGroupId(componentGroupId);
    const Handle<GameObject> go = stack.empty() ? nullptr : Pop(stack);
    if (go && RGUIEngine::IsDebug()) {
        CheckTakenObject(go, componentGroupId);
    }
    return go;
}

void RGUIGameObjectPool::AddGoBackPoolNode(const RGUINode& node) {
    const RGUIEntity& entity = *node.entity;
    const Handle<GameObject> go = entity.GetGameObject();
    const int groupId = entity.componentGroupId;
    if (groupId == 0 && node.activeState != ActiveState::None) {
        Log::Error("[RGUIGameObjectPool] AddGoBackPoolNode BigBug!!! componentGroupId为0， {0}, {1}", go->GetName(),
                   node.activeState);
    }
    if (RGUIEngine::IsDebug()) {
        CheckHasNoNode("AddGoBackPoolNode", go);
    }
    if (groupId < 1) {
        Log::Error("[RGUIGameObjectPool]AddGoBackPoolNode, BigBug!!!, AddGoBackPoolNode, componentGroupId为0: {0}, {1}",
                   go->GetName(), CountChildren(*go));
    }
    // The node's depth picks the queue, which is what lets the objects beneath it go back first.
    // An id below 1 names no group, so that object is queued for destruction.
    AddGoBackPoolGo(go, groupId, groupId < 1, node.depth);
}

void RGUIGameObjectPool::AddGoBackPoolGo(const Handle<GameObject>& go, int componentGroupId, bool isDestroyObj,
                                         int depth) {
    // Only a childless object may skip the queue, since destroying a parent would take along
    // children that are still due back. An empty handle is queued too, and TakeBack reports it.
    if (state.waitBackPoolGoCount > state.limits.waitBackPoolThreadCount && go && CountChildren(*go) == 0) {
        RGUIGameObjects::DestroySimpleGo(go, false);
        return;
    }
    state.waitBackPoolQueues.Push(depth, {go, componentGroupId, isDestroyObj});
    ++state.waitBackPoolGoCount;
    if (RGUIEngine::IsDebug()) {
        state.debugWaitBackGoSet.insert(go);
    }
}

Handle<Transform> RGUIGameObjectPool::GetRootTransform() {
    return state.root;
}

bool RGUIGameObjectPool::IsDebugInWaitBackPool(const Handle<GameObject>& go) {
    // Gives false for an object that was queued outside debug mode, even while it waits.
    return state.debugWaitBackGoSet.contains(go);
}

bool RGUIGameObjectPool::IsDebugInPool(const Handle<GameObject>& go) {
    return state.debugInPoolGoSet.contains(go);
}

}  // namespace Lightfoot
