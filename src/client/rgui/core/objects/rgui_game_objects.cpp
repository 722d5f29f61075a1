// RGUIGameObjects: the instantiation of templates.

#include "client/rgui/core/objects/rgui_game_objects.h"

#include <unordered_map>
#include "base/state_text.h"

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_object_creater.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"

namespace Lightfoot {
namespace {

// Counted in the cost units that UpdateCreate returns. Initialize installs it; before that, and
// again after OnGameStop, the budget is 0 and no queued creation advances.
constexpr int kDefaultAsyncBudget = 50;

/// Shared, because the callbacks of a creation may cancel it or stop the service while its creater runs.
using CreaterPtr = std::shared_ptr<RGUIGameObjectCreater>;

struct State {
    int incTreeLinkInfoId = 0;
    std::vector<CreaterPtr> createrPool;
    // Holds each request from Queue until it is collected or cancelled. A finished or failed
    // creater has already left its wait list but stays here, since the caller still has to ask for
    // the result by id.
    std::unordered_map<int, CreaterPtr> useCreaterDic;

    /// A creater that is collected or cancelled stays in its list until the walk meets it.
    std::array<std::vector<CreaterPtr>, kLoadPriorityCount> wiatCreateLists;
    int maxAsyncBudget = 0;
    int asyncCostInFrame = 0;
    int totalGoCount = 0;

    bool operator==(const State&) const = default;
};

State service;
const Base::ServiceStates::Entry entry{"RGUIGameObjects", service};

// A pooled creater brings its old id along, so an id names a request only until that request is
// collected or cancelled.
CreaterPtr TakeCreater() {
    if (service.createrPool.empty()) {
        return std::make_shared<RGUIGameObjectCreater>();
    }
    CreaterPtr creater = std::move(service.createrPool.back());
    service.createrPool.pop_back();
    return creater;
}

void GiveBack(const CreaterPtr& creater) {
    creater->Clear();
    service.createrPool.push_back(creater);
}

// The link id is spent only when a template is found, and each whole tree gets a new one, which
// keeps the links of two instances of one template apart.
std::optional<RGUITreeRange> TryGetWholeTree(std::string_view abName, std::string_view assetName,
                                             const Handle<RGUIPrefabIdentifier>& identifier = {}) {
    RGUIData::NodeTreePtr tree = RGUIDatas::TryGetNodeTreeItem(abName, assetName);
    if (!tree) {
        return std::nullopt;
    }
    return RGUITreeRange{std::move(tree), service.incTreeLinkInfoId++, 0, 0, identifier};
}

/// The subtree keeps its instance's id, so that its links to the rest resolve to the source's nodes.
std::optional<RGUITreeRange> TryGetSubtree(const RGUIEntity& entity) {
    RGUIData::NodeTreePtr tree = RGUIDatas::TryGetNodeTreeItem(entity.abName, entity.assetName);
    if (!tree || !entity.node) {
        return std::nullopt;
    }
    // The node itself is added to its linked children. A node with linkId 4 and 3 linked children
    // gives start 4 and count 4, so the nodes 4 to 7 are made.
    return RGUITreeRange{std::move(tree), entity.treeLinkInfoId, entity.linkId, entity.node->linkChildrenCount + 1};
}

// An identifier wins over an entity and stands for the whole template, while an entity yields only
// its own subtree. With neither, or when the template's data is not found, the result is empty and
// the caller decides whether the engine clones instead.
std::optional<RGUITreeRange> TryGetNodeTreeInfo(GameObject& source) {
    if (const Handle<RGUIPrefabIdentifier> identifier = source.GetComponent<RGUIPrefabIdentifier>()) {
        return TryGetWholeTree(identifier->abName, identifier->assetName, identifier);
    }
    const Handle<RGUIEntity> entity = source.GetComponent<RGUIEntity>();
    return entity ? TryGetSubtree(*entity) : std::nullopt;
}

// Works from the front of one list with what is left of the frame's budget. With 50 allowed and 45
// spent, a creater is offered 5; if it returns 8, the count becomes 53, and this list and all
// lower ones wait for the next frame.
void UpdateAsyncInstantiateInLoadPriority(LoadPriority priority) {
    std::vector<CreaterPtr>& list = service.wiatCreateLists[ToUnderlying(priority)];
    for (size_t index = 0; index < list.size() && service.asyncCostInFrame < service.maxAsyncBudget;) {
        // A copy of the pointer, because UpdateCreate can run callbacks that change the list or
        // drop the other references to the creater.
        const CreaterPtr creater = list[index];
        service.asyncCostInFrame += creater->UpdateCreate(service.maxAsyncBudget - service.asyncCostInFrame);
        if (creater->IsInvalid() || creater->IsCancUse() || creater->IsCreateError()) {
            // The next creater slides into this index, so it is not advanced. An unfinished
            // creater keeps its place and goes on from there in a later walk.
            list.erase(list.begin() + static_cast<ptrdiff_t>(index));
        } else {
            ++index;
        }
    }
}

// Above RenderSync the request's list is walked at once, so it may be finished before the caller
// has its id. Earlier requests in the same list still go first, and the cost counts against the
// current frame.
int Queue(const CreaterPtr& creater, LoadPriority priority) {
    service.wiatCreateLists.at(ToUnderlying(priority)).push_back(creater);
    service.useCreaterDic[creater->GetId()] = creater;
    if (priority > LoadPriority::RenderSync) {
        UpdateAsyncInstantiateInLoadPriority(priority);
    }
    return creater->GetId();
}

CreaterPtr StartCreater(RGUITreeRange range, const Handle<Transform>& parent) {
    CreaterPtr creater = TakeCreater();
    creater->CreateInTreeInfoAsync(std::move(range), parent);
    return creater;
}

void SetLoadPriority(const RGUINode& node, ComType type, LoadPriority priority) {
    if (auto* attach = ComAs<IRGUIAttachLoader>(node.GetCom(type))) {
        attach->SetLoadPriority(priority);
    }
}

}  // namespace

// Refers into the state itself. It stays valid across OnGameStop because the reset assigns to the
// same object.
const int& RGUIGameObjects::totalGoCount = service.totalGoCount;

void RGUIGameObjects::CountSimpleGo(int change) {
    service.totalGoCount += change;
}

void RGUIGameObjects::Initialize() {
    service.maxAsyncBudget = kDefaultAsyncBudget;
}

void RGUIGameObjects::OnGameStop() {
    // A creation that is still under way holds a batch of the node creaters' pool, which only its creater gives back.
    for (const auto& [id, creater] : service.useCreaterDic) {
        creater->Clear();
    }
    service = {};
}

void RGUIGameObjects::Update() {
    // Queue adds to this count between updates too, so one budget covers everything from one
    // Update to the next.
    service.asyncCostInFrame = 0;
    for (int priority = kLoadPriorityCount - 1; priority >= 0; --priority) {
        UpdateAsyncInstantiateInLoadPriority(LoadPriority{priority});
    }
}

int RGUIGameObjects::GetMaxAsyncBudget() {
    return service.maxAsyncBudget;
}

void RGUIGameObjects::SettMaxAsyncBudget(int value) {
    // A budget of 0 would keep the walk's condition false, and no queued creation would ever
    // finish.
    if (value >= 1) {
        service.maxAsyncBudget = value;
    }
}

Handle<GameObject> RGUIGameObjects::Instantiate(const Handle<GameObject>& source, const Handle<Transform>& parent) {
    const RGUINode* node = InstantiateNode(source, parent);
    return node ? node->GetGameObject() : nullptr;
}

RGUINode* RGUIGameObjects::InstantiateNode(const Handle<GameObject>& source, const Handle<Transform>& parent) {
    std::optional<RGUITreeRange> range = source ? TryGetNodeTreeInfo(*source) : std::nullopt;
    // A null source comes this way too and ends as a null result.
    if (!range) {
        return InstantiateNodeWithoutTreeInfo(source, parent);
    }
    const CreaterPtr creater = TakeCreater();
    // Runs after the node has been returned from the creater, and on an exception as well. The
    // creater never enters the wait lists or the id table, so nothing else has to be undone.
    const ScopeExit giveBack([&] { GiveBack(creater); });
    return creater->CreateInTreeInfoSync(std::move(*range), parent);
}

RGUINode* RGUIGameObjects::InstantiateNodeWithoutTreeInfo(const Handle<GameObject>& source,
                                                          const Handle<Transform>& parent) {
    return source ? RGUIGameObjectCreater::CreateInPrefabSync(source, parent) : nullptr;
}

int RGUIGameObjects::AsyncInstantiate(const Handle<GameObject>& source, const Handle<Transform>& parent,
                                      LoadPriority priority) {
    if (!source) {
        // Ids start at 1, which leaves 0 free to mean that there is nothing to make.
        return 0;
    }
    if (std::optional<RGUITreeRange> range = TryGetNodeTreeInfo(*source)) {
        return Queue(StartCreater(std::move(*range), parent), priority);
    }
    const CreaterPtr creater = TakeCreater();
    // The clone is complete already, but it is queued like the rest so that the caller collects it
    // by id in the same way.
    creater->CreateInPrefabAsync(source, parent);
    return Queue(creater, priority);
}

int RGUIGameObjects::TryAsyncInstantiate(std::string_view abName, std::string_view assetName,
                                         const Handle<Transform>& parent, LoadPriority priority) {
    std::optional<RGUITreeRange> range = TryGetWholeTree(abName, assetName);
    return range ? Queue(StartCreater(std::move(*range), parent), priority) : 0;
}

int RGUIGameObjects::AsyncInstantiateAndGetRootNode(const Handle<GameObject>& source, const Handle<Transform>& parent,
                                                    LoadPriority priority, RGUINode*& root) {
    root = nullptr;
    std::optional<RGUITreeRange> range = source ? TryGetNodeTreeInfo(*source) : std::nullopt;
    if (!range) {
        return 0;
    }
    const CreaterPtr creater = StartCreater(std::move(*range), parent);
    // All objects exist before the request is queued, so what remains for the budgeted steps is
    // the other nodes.
    root = creater->CreateAllGoAndGetRootNode();
    return Queue(creater, priority);
}

// A null result without an error means that the creation is still under way. An id that was
// collected or cancelled before, or was never given out, counts as an error.
RGUINode* RGUIGameObjects::TryGetAsyncInstantiateGameObject(int createrId, bool& isError) {
    const auto found = service.useCreaterDic.find(createrId);
    if (found == service.useCreaterDic.end()) {
        isError = true;
        return nullptr;
    }
    // Keeps the creater alive once the table's entry is erased below.
    const CreaterPtr creater = found->second;
    // The parent may have gone since the last step. Checked before the error is read, so that this
    // same call reports it.
    creater->CheckParent();
    isError = creater->IsCreateError();
    if (!creater->IsCancUse()) {
        return nullptr;
    }
    // First, so that a cancel from one of the creation's own callbacks finds nothing.
    service.useCreaterDic.erase(found);
    const ScopeExit giveBack([&] { GiveBack(creater); });
    RGUINode* node = creater->GetAndUseGameObjectNode();
    if (!node) {
        Log::Error("[RGUIGameObjects] BigBug!!!，异步创建结束时没有获取到rguinode");
        isError = true;
    }
    return node;
}

void RGUIGameObjects::TryCancelAsyncInstantiateGameObject(int createrId, bool isReleaseNode) {
    // Taken out of the table before the cancel runs, so a callback that cancels the same id again
    // finds nothing. Unknown ids, 0 among them, are ignored.
    if (const auto entry = service.useCreaterDic.extract(createrId)) {
        entry.mapped()->CancelAsyncCreate(isReleaseNode);
        GiveBack(entry.mapped());
    }
}

void RGUIGameObjects::UpdateAttachLoadPriority(const Handle<GameObject>& object, LoadPriority priority) {
    if (const RGUINode* node = RGUINodeTree::GetNodeInGo(object)) {
        SetLoadPriority(*node, ComType::MaterialAttach, priority);
        SetLoadPriority(*node, ComType::MeshAttach, priority);
        SetLoadPriority(*node, ComType::ShapeMeshAttach, priority);
        // Never below ActorAnimationClip, even when the object itself was asked for with less
        // urgency.
        SetLoadPriority(*node, ComType::ActorAnimController, std::max(priority, LoadPriority::ActorAnimationClip));
    }
}

}  // namespace Lightfoot
