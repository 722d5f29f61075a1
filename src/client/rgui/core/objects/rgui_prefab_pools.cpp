/*
 * Shares objects by bundle and asset name: light identifiers that stand for a template, and full
 * instances built over frames. A request finds or makes its item, moves the loads one step on and
 * returns null until everything is ready, so callers repeat it; each handle they get is one
 * reference, which they must release. Every reference is also counted on the template's data. An
 * unused identifier is recycled at once, while unused instances and data only start a clock, and
 * Update removes them when it runs out. Requests give null until Initialize has made the root.
 */
#include "client/rgui/core/objects/rgui_prefab_pools.h"

#include <map>
#include <unordered_map>
#include "base/state_text.h"

#include "base/log.h"
#include "client/assets/lods/ui_lods.h"
#include "client/assets/pools/work_lists.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_core.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

constexpr int kIdentifiersAtStart = 512;
// In seconds, counted from the last release or from the start of an instantiation that nobody
// collected.
constexpr float destroyPrefabTime = 60.0f;

// Both walks are metered in units of work, and go on while fewer than ten are spent.
constexpr int kWalkBudget = 9;
// A walk that finds nothing to remove makes ten visits. Two data releases cost 12 and end a walk,
// and a single destroyed instance costs 11, so one walk destroys at most one instance.
constexpr int kVisitCost = 1;
constexpr int kReleaseDataCost = 6;
constexpr int kDestroyPrefabCost = 11;

enum class LoadState { None, Loading, LoadSucc, LoadFail };

/// A count of users, and since when there has been none.
struct Usage {
    // Without a release time the item is in use or has not been started, and never counts as idle.
    // The limit itself is enough: released at 100, an instance is due at 160.
    bool HasIdledFor(float seconds) const {
        return lastReleaseTime && SRPTime::GetFrameTime() - *lastReleaseTime >= seconds;
    }

    int refCount = 0;
    std::optional<float> lastReleaseTime;
};

struct PrefabItem : Usage {
    std::string abName;
    std::string assetName;
    // Set when the data is found. References are added only after that, so the counting never sees
    // -1.
    int rguiDataId = -1;
    Handle<GameObject> prefab;
    LoadState rguiDataLoadState = LoadState::None;

    // Only for an identifier.
    LoadState uiLodLoadState = LoadState::None;

    // Only for an instance.
    LoadState prefabLoadState = LoadState::None;
    // 0 while no instantiation is pending.
    int asyncCreaterId = 0;
    RLinkedListNode<PrefabItem*>* scanNode = nullptr;
};

struct RguiDataItem : Usage {
    int rguiDataId = -1;
    RLinkedListNode<RguiDataItem*>* scanNode = nullptr;
};

/// Items by bundle and asset. An item keeps its address.
class PrefabTable {
public:
    PrefabItem* Find(std::string_view abName, std::string_view assetName) {
        const auto bundle = items.find(abName);
        if (bundle == items.end()) {
            return nullptr;
        }
        const auto item = bundle->second.find(assetName);
        return item == bundle->second.end() ? nullptr : &item->second;
    }

    // Would return an item that exists already with its counts and states unchanged, so callers
    // try Find first.
    PrefabItem& Add(std::string_view abName, std::string_view assetName) {
        PrefabItem& item = items[std::string(abName)][std::string(assetName)];
        item.abName = abName;
        item.assetName = assetName;
        return item;
    }

    // The item is destroyed here, and the caller's reference with it. Whatever is still needed
    // from it must be copied before.
    void Remove(const PrefabItem& item) {
        StringMap<PrefabItem>& bundle = items.at(item.abName);
        // Erased by iterator, because the name used for the search is a member of the item that
        // goes away.
        bundle.erase(bundle.find(item.assetName));
    }

    bool IsEmpty() const { return items.empty(); }

private:
    StringMap<StringMap<PrefabItem>> items;
};

struct State {
    Handle<Transform> prefabRoot;
    // By component group. Entries can be made before Initialize, while there is no root to put
    // them under.
    std::unordered_map<int, Handle<GameObject>> componentPrefabDic;
    // May hold handles to objects that were destroyed in the meantime, which TakeIdentifierObject
    // skips.
    std::vector<Handle<GameObject>> prefabIdentifierPool;
    PrefabTable prefabIdentifierDic;
    PrefabTable prefabDic;
    // Instances only, from the moment their item is made. Identifiers are never walked.
    ScanList<PrefabItem> waitDestroyPrefabList;
    // A map, so that an item keeps its address while others come and go, as the release list
    // refers to it.
    std::map<int, RguiDataItem> rguiDataDic;
    ScanList<RguiDataItem> waitReleaseRguiDataList;
    float releaseRguiDataTime = 0.0f;
    int totalPrefabIdentifierCount = 0;
    int totalPrefabCount = 0;
};

State service;

// Describes the state that the reset in OnGameStop leaves behind. It tests field by field, so a
// new field in State needs its own test here.
bool IsAtRest() {
    return !service.prefabRoot && service.componentPrefabDic.empty() && service.prefabIdentifierPool.empty() &&
           service.prefabIdentifierDic.IsEmpty() && service.prefabDic.IsEmpty() &&
           service.waitDestroyPrefabList.GetCount() == 0 && service.rguiDataDic.empty() &&
           service.waitReleaseRguiDataList.GetCount() == 0 && service.releaseRguiDataTime == 0.0f &&
           service.totalPrefabIdentifierCount == 0 && service.totalPrefabCount == 0;
}

const Base::ServiceStates::Entry entry{"RGUIPrefabPools", service, IsAtRest};

// How many seconds unused data is kept: the less memory there is, the sooner it goes.
float ChooseReleaseRguiDataTime() {
    switch (WebGLMemory::memoryCapacity) {
        case WebGLMemory::MemoryCapacity::Low:
            return 300.0f;
        case WebGLMemory::MemoryCapacity::Normal:
            return 600.0f;
        default:
            return 900.0f;
    }
}

// The first reference creates the item and puts it under the release walk. Clearing the release
// time makes that walk pass over it until the count is back at 0.
void IncRguiDataRefCount(int rguiDataId) {
    if (RGUIPrefabPools::isUseReleaseRguiData) {
        RguiDataItem& item = service.rguiDataDic[rguiDataId];
        item.rguiDataId = rguiDataId;
        ++item.refCount;
        item.lastReleaseTime.reset();
        service.waitReleaseRguiDataList.Add(item);
    }
}

void DecRguiDataRefCount(int rguiDataId) {
    const auto found = service.rguiDataDic.find(rguiDataId);
    // Nothing was counted for this id, as when the release of data is turned off.
    if (found == service.rguiDataDic.end()) {
        return;
    }
    RguiDataItem& item = found->second;
    // Only the step from 1 to 0 starts the clock. From 2 to 1 nothing else happens, and a count
    // below 0 is logged without touching the time.
    if (--item.refCount == 0) {
        item.lastReleaseTime = SRPTime::GetFrameTime();
    } else if (item.refCount < 0) {
        Log::Error("[RGUIPrefabPool] DecRguiDataRefCount, BigBug!!!, 引用计数小于0, {0}, {1}", rguiDataId,
                   item.refCount);
    }
}

// Called only when the item is ready. It raises the item's count and its data's count together, so
// each handle must be matched by one DropReference.
Handle<GameObject> AddReference(PrefabItem& item) {
    ++item.refCount;
    item.lastReleaseTime.reset();
    IncRguiDataRefCount(item.rguiDataId);
    return item.prefab;
}

// Lowers both counts but leaves what follows to the caller: an identifier is recycled at 0, while
// an instance gets its release time.
void DropReference(PrefabItem& item, std::string_view operation) {
    DecRguiDataRefCount(item.rguiDataId);
    if (--item.refCount < 0) {
        Log::Error("[RGUIPrefabPool] {0}, BigBug!!!, 引用计数小于0, {1}, {2}, {3}", operation, item.abName,
                   item.assetName, item.refCount);
    }
}

Handle<GameObject> CreateIdentifierObject() {
    const Handle<GameObject> object =
        RGUIGameObjects::CreateSimpleGo("None", GroupBitOf(ComType::Transform), service.prefabRoot);
    object->AddComponent<RGUIPrefabIdentifier>();
    return object;
}

Handle<GameObject> TakeIdentifierObject() {
    while (!service.prefabIdentifierPool.empty()) {
        const Handle<GameObject> object = service.prefabIdentifierPool.back();
        service.prefabIdentifierPool.pop_back();
        // Its last holder may have destroyed it.
        if (object) {
            return object;
        }
    }
    ++service.totalPrefabIdentifierCount;
    return CreateIdentifierObject();
}

PrefabItem& GetOrCreatePrefabIdentifierItem(std::string_view abName, std::string_view assetName) {
    if (PrefabItem* known = service.prefabIdentifierDic.Find(abName, assetName)) {
        return *known;
    }
    PrefabItem& item = service.prefabIdentifierDic.Add(abName, assetName);
    item.prefab = TakeIdentifierObject();
    item.prefab->SetName(assetName);
    RGUIPrefabIdentifier& identifier = *item.prefab->GetComponent<RGUIPrefabIdentifier>();
    identifier.abName = abName;
    identifier.assetName = assetName;
    // A pooled object may have learned the root's pose of another template, so it has to learn the
    // new one from the next first instance.
    identifier.isTransformInitialized = false;
    return item;
}

PrefabItem& GetOrCreatePrefabItem(std::string_view abName, std::string_view assetName) {
    if (PrefabItem* known = service.prefabDic.Find(abName, assetName)) {
        return *known;
    }
    PrefabItem& item = service.prefabDic.Add(abName, assetName);
    // Listed at once but passed over until it has a release time, which the start of its
    // instantiation sets.
    service.waitDestroyPrefabList.Add(item);
    ++service.totalPrefabCount;
    return item;
}

// A failure is final until a caller asks for a retry. A load under way or done is not started
// again.
bool ShouldStart(LoadState state, bool isRetry) {
    return state == LoadState::None || (state == LoadState::LoadFail && isRetry);
}

/// True once the template's data is at hand. A name that no data file knows fails like a download.
bool TryLoadRGuiData(PrefabItem& item, LoadPriority priority, bool isRetry) {
    LoadState& state = item.rguiDataLoadState;
    // One that had succeeded asks again, since its file may have been released.
    if (state == LoadState::LoadSucc || ShouldStart(state, isRetry)) {
        // Not necessarily visible outside: when the data is at hand, the check below sets the
        // state back to LoadSucc within the same call.
        state = LoadState::Loading;
        RGUIDatas::LoadRGUIDataInAbName(item.abName, priority);
    }
    // Looked up whatever the state, so a failed item recovers even without a retry once its data
    // has been loaded for someone else.
    if (const std::shared_ptr<RGUIData> data = RGUIDatas::GetRGUIDataInAbName(item.abName)) {
        item.rguiDataId = data->rguiDataId;
        // Data that has arrived but lacks this asset is a failure, since waiting longer would not
        // bring it.
        state = data->TryGetNodeTreeItem(item.abName, item.assetName) ? LoadState::LoadSucc : LoadState::LoadFail;
    } else if (!RGUIDatas::IsExistsAb(item.abName) || RGUIDatas::IsLoadAssetFail(item.abName)) {
        state = LoadState::LoadFail;
    }
    return state == LoadState::LoadSucc;
}

/// True once the small versions of the template's pictures are at hand, or are not worth waiting for.
bool TryLoadUILod(PrefabItem& item, LoadPriority priority) {
    LoadState& state = item.uiLodLoadState;
    // Tested only on a call after the one that started the load, so that first call reports false
    // in any case. There is no failed state here.
    if (state == LoadState::Loading && UILods::IsPrefabLodLoadComplete(item.abName, item.assetName)) {
        state = LoadState::LoadSucc;
    } else if (state == LoadState::None) {
        const bool isNeeded =
            priority != LoadPriority::LogicSync && UILods::IsNeedLoadPrefabLod(item.abName, item.assetName);
        state = isNeeded ? LoadState::Loading : LoadState::LoadSucc;
        if (isNeeded) {
            UILods::TryLoadPrefabLod(item.abName, item.assetName, priority);
        }
    }
    return state == LoadState::LoadSucc;
}

void CancelInstantiation(PrefabItem& item) {
    if (item.prefabLoadState == LoadState::Loading) {
        // The state and the id are cleared before the cancel runs, so a callback that comes back
        // to this item finds no pending instantiation. With None, the next request starts afresh.
        item.prefabLoadState = LoadState::None;
        RGUIGameObjects::TryCancelAsyncInstantiateGameObject(std::exchange(item.asyncCreaterId, 0), true);
    }
}

void CollectInstance(PrefabItem& item) {
    bool isError = false;
    if (const RGUINode* node = RGUIGameObjects::TryGetAsyncInstantiateGameObject(item.asyncCreaterId, isError)) {
        item.asyncCreaterId = 0;
        item.prefab = node->GetGameObject();
        item.prefabLoadState = LoadState::LoadSucc;
    } else if (isError) {
        // An id that ended in error must still be cancelled. The cancel sets the state to None, so
        // LoadFail has to be set after it.
        CancelInstantiation(item);
        item.prefabLoadState = LoadState::LoadFail;
    }
}

// One call starts the instantiation and later calls collect it, so the starting call returns false
// even if the instance is already finished. A creater id of 0 is unknown to the collecting call,
// which reports an error and so leads to LoadFail.
bool TryAsyncCreatePrefab(PrefabItem& item, LoadPriority priority, bool isRetry) {
    if (ShouldStart(item.prefabLoadState, isRetry)) {
        item.asyncCreaterId =
            RGUIGameObjects::TryAsyncInstantiate(item.abName, item.assetName, service.prefabRoot, priority);
        item.prefabLoadState = LoadState::Loading;
        // So that an instance which nobody collects is cleaned up too.
        item.lastReleaseTime = SRPTime::GetFrameTime();
    } else if (item.prefabLoadState == LoadState::Loading) {
        CollectInstance(item);
    }
    return item.prefabLoadState == LoadState::LoadSucc;
}

int VisitForDestroy(PrefabItem& item) {
    if (!item.HasIdledFor(destroyPrefabTime)) {
        return kVisitCost;
    }
    // Copied because the item is gone after the removal below. It is empty if the instance was
    // never collected, and then the cancel deals with what was made so far.
    const Handle<GameObject> instance = item.prefab;
    CancelInstantiation(item);
    // Out of the list before the table, because the table owns the item and the list only refers
    // to it.
    service.waitDestroyPrefabList.Remove(item);
    service.prefabDic.Remove(item);
    --service.totalPrefabCount;
    RGUIGameObjects::Destroy(instance);
    return kDestroyPrefabCost;
}

int VisitForRelease(RguiDataItem& item) {
    if (!item.HasIdledFor(service.releaseRguiDataTime)) {
        return kVisitCost;
    }
    // Copied before the erase destroys the item. Identifiers still marked LoadSucc ask for the
    // data again at their next request.
    const int rguiDataId = item.rguiDataId;
    service.waitReleaseRguiDataList.Remove(item);
    service.rguiDataDic.erase(rguiDataId);
    RGUIDatas::ReleaseRGUIData(rguiDataId);
    return kReleaseDataCost;
}

}  // namespace

const int& RGUIPrefabPools::totalPrefabIdentifierCount = service.totalPrefabIdentifierCount;
const int& RGUIPrefabPools::totalPrefabCount = service.totalPrefabCount;

void RGUIPrefabPools::Initialize() {
    RGUINode& root = *RGUIGameObjects::CreateRguiEngineRoot("RguiPrefabPool");
    root.MarkLogicRootTransform();
    // Inactive, so that whatever is parented below it stays asleep.
    root.SetGoActive(false);
    SceneManager::DontDestroyOnLoad(*root.GetGameObject());
    // Set before the pool is filled, since CreateIdentifierObject puts its objects under this
    // root.
    service.prefabRoot = root.transform;
    // The root itself was cloned from a template that had no place to go yet.
    for (const auto& [groupId, prefab] : service.componentPrefabDic) {
        if (prefab) {
            prefab->GetTransform()->SetParent(service.prefabRoot, false);
        }
    }
    service.releaseRguiDataTime = ChooseReleaseRguiDataTime();
    // With low memory the pool starts empty, and identifiers are made one by one as requests need
    // them.
    if (WebGLMemory::memoryCapacity != WebGLMemory::MemoryCapacity::Low) {
        std::generate_n(std::back_inserter(service.prefabIdentifierPool), kIdentifiersAtStart, CreateIdentifierObject);
    }
}

void RGUIPrefabPools::OnGameStop() {
    if (service.prefabRoot) {
        // Done before the reset, which drops the handle to the root.
        Object::DestroyImmediate(service.prefabRoot->GetGameObject());
    }
    service = {};
}

Handle<GameObject> RGUIPrefabPools::GetComponentPrefab(int componentGroupId) {
    // An unknown group gets an empty handle, and a prefab that was destroyed tests empty as well,
    // so both are made anew below and stored through this reference.
    Handle<GameObject>& prefab = service.componentPrefabDic[componentGroupId];
    if (prefab) {
        return prefab;
    }
    // A canvas would replace a plain transform as it wakes, behind the back of the node.
    const bool hasRect = (componentGroupId & (GroupBitOf(ComType::RectTransform) | GroupBitOf(ComType::Canvas))) != 0;
    const std::string name = Format("ComponentPrefab_{0}", componentGroupId);
    prefab = hasRect ? GameObject::CreateWithRect(name) : GameObject::Create(name);
    // First, so that the components do not come to life.
    if (service.prefabRoot) {
        prefab->GetTransform()->SetParent(service.prefabRoot, false);
    } else {
        // Before Initialize there is no root, so the object must survive scene changes by itself
        // until Initialize moves it.
        SceneManager::DontDestroyOnLoad(*prefab);
    }
    for (const ObjectClass* componentClass : RGUICore::GetComponentTypes(componentGroupId, true)) {
        prefab->AddComponent(*componentClass);
    }
    return prefab;
}

void RGUIPrefabPools::Update() {
    // Each walk has its own budget, so releasing data does not delay the destruction of instances.
    service.waitReleaseRguiDataList.Walk(kWalkBudget, VisitForRelease);
    service.waitDestroyPrefabList.Walk(kWalkBudget, VisitForDestroy);
}

Handle<GameObject> RGUIPrefabPools::TryGetPrefabIdentifier(std::string_view abName, std::string_view assetName,
                                                           LoadPriority priority, bool isRetryDownloadAgain) {
    if (!service.prefabRoot) {
        return nullptr;
    }
    PrefabItem& item = GetOrCreatePrefabIdentifierItem(abName, assetName);
    // Both loads are called before either result is tested, so the pictures start loading while
    // the data is still on its way.
    const bool hasData = TryLoadRGuiData(item, priority, isRetryDownloadAgain);
    const bool hasLods = TryLoadUILod(item, priority);
    return hasData && hasLods ? AddReference(item) : nullptr;
}

void RGUIPrefabPools::ReleasePrefabIdentifier(std::string_view abName, std::string_view assetName) {
    PrefabItem* item = service.prefabIdentifierDic.Find(abName, assetName);
    if (!item) {
        return;
    }
    // Must come first, since the test below reads the lowered count. Only exactly 0 recycles the
    // object.
    DropReference(*item, "ReleasePrefabIdentifier");
    if (item->refCount == 0) {
        // Put into the pool before the item that holds the handle is removed.
        service.prefabIdentifierPool.push_back(item->prefab);
        service.prefabIdentifierDic.Remove(*item);
    }
}

Handle<GameObject> RGUIPrefabPools::TryGetOrLoadPrefab(std::string_view abName, std::string_view assetName,
                                                       LoadPriority priority, bool isRetryDownloadAgain) {
    if (!service.prefabRoot) {
        return nullptr;
    }
    PrefabItem& item = GetOrCreatePrefabItem(abName, assetName);
    // Unlike the identifier's two loads, these run in order: the instance is built from the
    // template's data, so it is not started until that is at hand.
    const bool isReady = TryLoadRGuiData(item, priority, isRetryDownloadAgain) &&
                         TryAsyncCreatePrefab(item, priority, isRetryDownloadAgain);
    return isReady ? AddReference(item) : nullptr;
}

// Affects only an instantiation under way. A finished instance and its references stay as they
// are.
void RGUIPrefabPools::TryCancelLoadPrefab(std::string_view abName, std::string_view assetName) {
    if (PrefabItem* item = service.prefabDic.Find(abName, assetName)) {
        CancelInstantiation(*item);
    }
}

void RGUIPrefabPools::ReleasePrefab(std::string_view abName, std::string_view assetName) {
    PrefabItem* item = service.prefabDic.Find(abName, assetName);
    if (!item) {
        return;
    }
    // A caller may release while the instance is still being made. No reference was counted for it
    // then, so only a finished instance drops one below.
    CancelInstantiation(*item);
    if (item->prefabLoadState == LoadState::LoadSucc) {
        DropReference(*item, "ReleasePrefab");
    }
    if (item->refCount == 0) {
        // Restarts the full idle time, also after a cancel. With two users, the first release
        // leaves the clock off and the second starts it.
        item->lastReleaseTime = SRPTime::GetFrameTime();
    }
}

bool RGUIPrefabPools::IsLoadAssetFail(std::string_view abName, std::string_view assetName, bool isPrefab) {
    const PrefabItem* item = (isPrefab ? service.prefabDic : service.prefabIdentifierDic).Find(abName, assetName);
    // False for a name that was never requested. Pictures play no part, and for an identifier only
    // the data can fail, as its prefabLoadState stays None.
    return item && (item->rguiDataLoadState == LoadState::LoadFail || item->prefabLoadState == LoadState::LoadFail);
}

}  // namespace Lightfoot
