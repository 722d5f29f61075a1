/*
 * Builds a tree of objects and nodes from a range of a template's records, over several calls with
 * a budget or in one go. UpdateCreateGo takes or makes one object per record, and after the last
 * one the node creater takes over, until the result waits for GetAndUseGameObjectNode. Cloning a
 * prefab skips these stages and has its node at once. The current creation is kept in job, whose
 * createState decides which stage runs, and the two temporary lists are indexed by record, not by
 * position in the range.
 */
#include "client/rgui/core/objects/rgui_game_object_creater.h"

#include <climits>
#include "base/state_text.h"

#include "base/log.h"
#include "client/render/frame/object_names.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/layer_flags.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/rgui_core.h"

namespace Lightfoot {
namespace {

constexpr int kNoBudgetLimit = INT_MAX;
constexpr int kSuspiciousCreaterCount = 256;

struct State {
    int incId = 0;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"RGUIGameObjectCreater", state};

// A root that carries both flags gets 2, since X2 is tested first.
int GetCreateSpeed(NodeCreateFlag rootFlags) {
    if (HasAny(rootFlags, NodeCreateFlag::CreateSpeedX2)) {
        return 2;
    }
    return HasAny(rootFlags, NodeCreateFlag::CreateSpeedX3) ? 3 : 1;
}

// An object whose flags name no layer keeps the one it has.
void ApplyLayer(GameObject& object, NodeCreateFlag flags) {
    for (const auto& [flag, layer] : kLayerFlags) {
        if (HasAny(flags, flag)) {
            object.SetLayer(layer);
            return;
        }
    }
}

// Copies the root's local pose to the identifier once. The exchange stands last in the condition,
// so a missing root does not use up that one chance.
void TeachPose(const Handle<RGUIPrefabIdentifier>& identifier, const Handle<Transform>& root) {
    if (identifier && root && !std::exchange(identifier->isTransformInitialized, true)) {
        identifier->GetTransform()->SetLocalPose(root->GetLocalPosition(), root->GetLocalRotation(),
                                                 root->GetLocalScale());
    }
}

}  // namespace

// The number counts constructions since the last stop and does not fall when a creater goes away.
// The 256th and later ones are logged.
RGUIGameObjectCreater::RGUIGameObjectCreater() : id(++state.incId) {
    if (id >= kSuspiciousCreaterCount) {
        Log::Error("[RGUIGameObjectCreater] creater数量太多，检查是否异常 : {0}", id);
    }
}

void RGUIGameObjectCreater::OnGameStop() {
    state = {};
}

void RGUIGameObjectCreater::CreateInTreeInfoAsync(RGUITreeRange range, const Handle<Transform>& parent) {
    InternalInCreateInTreeInfo(std::move(range), parent);
    // Set after the call above, whose Clear would wipe it. hasParentNode lets CheckParent tell a
    // parent node that has gone from one that never existed.
    job.parentNode = parent ? RGUINodeTree::GetNodeInGo(parent->GetGameObject()) : nullptr;
    job.hasParentNode = static_cast<bool>(job.parentNode);
}

RGUINode* RGUIGameObjectCreater::CreateInTreeInfoSync(RGUITreeRange range, const Handle<Transform>& parent) {
    InternalInCreateInTreeInfo(std::move(range), parent);
    Advance(kNoBudgetLimit);
    return GetAndUseGameObjectNode();
}

void RGUIGameObjectCreater::InternalInCreateInTreeInfo(RGUITreeRange range, const Handle<Transform>& parent) {
    Clear();
    job.range = std::move(range);
    const RGUIData::NodeTreeItem& tree = *job.range.treeInfo;
    const int treeSize = static_cast<int>(tree.comblockIds.size());
    job.data = RGUIDatas::GetRGUIData(tree.rguiDataId);
    job.parent = parent.Get();
    // A count of 0 or less stands for the size of the whole tree. In a tree of 10 records, start 4
    // and count 3 cover records 4 to 6, and start 0 with count 0 covers all 10.
    job.nodeCount = job.range.count > 0 ? job.range.count : treeSize;
    job.curCreateIndex = job.range.startIndex;
    // Has to precede createFlags.front() below, since an empty tree gives a node count of 0 and is
    // turned away here. In CreateError neither stage of Advance does anything.
    if (job.nodeCount < 1 || job.range.startIndex < 0 || job.GetEndIndex() > treeSize) {
        Log::Error("[RGUIGameObjectAyncCreater] CreateInTreeInfo BigBug!!! 节点数量异常，{0}, {1}, {2}, {3}, {4}",
                   tree.assetName, job.range.startIndex, job.range.count, job.nodeCount, treeSize);
        job.createState = CreateState::CreateError;
        return;
    }
    job.createSpeed = GetCreateSpeed(tree.createFlags.front());
    // Sized up to the end of the range because record indices address the slots: records 4 to 6
    // need 7 slots, of which this job leaves the first four alone.
    cacheTempTransforms.resize(job.GetEndIndex());
    cacheTempEntities.resize(job.GetEndIndex());
    job.createState = CreateState::CreatingGo;
}

// The clone and its nodes are made during this call; only handing over the result is left for
// later.
void RGUIGameObjectCreater::CreateInPrefabAsync(const Handle<GameObject>& prefab, const Handle<Transform>& parent) {
    Clear();
    job.cloneNode = CreateInPrefabSync(prefab, parent);
    job.createState = CreateState::CreateNodeEndButNotUse;
}

RGUINode* RGUIGameObjectCreater::CreateInPrefabSync(const Handle<GameObject>& prefab, const Handle<Transform>& parent) {
    return RGUINodeTree::CreateNodes(Object::Instantiate(prefab, Handle<Transform>(parent.Get())));
}

void RGUIGameObjectCreater::CheckParent() {
    // A parent that was never given is empty and passes; one that was given and has since been
    // destroyed ends the creation.
    const bool isObjectGone = !job.parent.IsEmpty() && !job.parent;
    const bool isNodeGone = job.hasParentNode && (!job.parentNode || job.parentNode->IsDie());
    if (isObjectGone || isNodeGone) {
        job.createState = CreateState::CreateError;
    }
}

int RGUIGameObjectCreater::UpdateCreate(int budget) {
    CheckParent();
    // Each speed step above 1 adds a full maximum budget. With a maximum of 10, speed 3 turns a
    // budget of 4 into 24. The sum is made in 64 bits and capped, so an unlimited budget cannot
    // overflow.
    const int64_t extra = int64_t{RGUIGameObjects::GetMaxAsyncBudget()} * (job.createSpeed - 1);
    return Advance(static_cast<int>(std::min<int64_t>(budget + extra, kNoBudgetLimit)));
}

int RGUIGameObjectCreater::Advance(int budget) {
    int cost = UpdateCreateGo(budget);
    if (job.createState == CreateState::CreatingNode) {
        // Nodes can start in the same call that finished the objects, on what is left of the
        // budget.
        cost += nodeCreater.UpdateCreate(budget - cost);
        if (nodeCreater.IsCanUse()) {
            job.createState = CreateState::CreateNodeEndButNotUse;
        }
    }
    return cost;
}

int RGUIGameObjectCreater::UpdateCreateGo(int budget) {
    int cost = 0;
    // Pooled objects cost nothing, so a budget of 2 covers any number of them until the second new
    // object is made. Those after it wait for the next call.
    while (job.createState == CreateState::CreatingGo && cost < budget) {
        const RGUIData::NodeTreeItem& tree = *job.range.treeInfo;
        const int index = job.curCreateIndex++;
        const int groupId = RGUICore::GetComponentGroupId(*job.data, tree.comblockIds[index]);
        const std::string& name = job.data->GetString(tree.nameStrIds[index]);
        Handle<GameObject> object = RGUIGameObjectPool::TryGetGoInPool(groupId);
        if (object) {
            ObjectNames::SetObjectName(*object, name);
        } else {
            ++cost;
            // Beside the pooled ones, where neither a scene change takes it nor its components come to life.
            object = RGUIGameObjects::CreateSimpleGo(name, groupId, RGUIGameObjectPool::GetRootTransform());
        }
        Prepare(*object, index, groupId);
        if (job.curCreateIndex == job.GetEndIndex()) {
            job.createState = CreateState::CreatingNode;
            nodeCreater.Create(cacheTempTransforms, job.range.treeInfo, job.parent, job.range.startIndex, job.nodeCount,
                               cacheTempEntities);
        }
    }
    return cost;
}

void RGUIGameObjectCreater::Prepare(GameObject& object, int index, int componentGroupId) {
    const RGUIData::NodeTreeItem& tree = *job.range.treeInfo;
    object.SetActive(false);
    ApplyLayer(object, tree.createFlags[index]);
    cacheTempTransforms[index] = object.GetTransform();

    Handle<RGUIEntity> found = object.GetComponent<RGUIEntity>();
    if (!found) {
        found = object.AddComponent<RGUIEntity>();
    }
    // Bound before found is moved into the list, after which the handle may be empty.
    RGUIEntity& entity = *found;
    cacheTempEntities[index] = std::move(found);
    entity.abName = tree.abName;
    entity.assetName = tree.assetName;
    entity.rguiDataId = tree.rguiDataId;
    entity.treeId = tree.treeId;
    entity.componentGroupId = componentGroupId;
    entity.comblockId = tree.comblockIds[index];
    // The index within the whole template, so a cloned subtree keeps its original ids and its
    // batch can tell which links lead outside it.
    entity.linkId = index;
    entity.treeLinkInfoId = job.range.treeLinkInfoId;
    // Synchronous creations get the flag as well, since they come through here too.
    entity.createFlag = tree.createFlags[index] | NodeCreateFlag::NodeAsyncCreating;
}

// Makes the remaining objects at once but gives the node creater a budget of just 1, then looks
// for the root's node. The state stays at CreatingNode, so later updates carry on with the rest.
// Null unless the job is at that stage, even if it has already finished.
RGUINode* RGUIGameObjectCreater::CreateAllGoAndGetRootNode() {
    UpdateCreateGo(kNoBudgetLimit);
    if (job.createState != CreateState::CreatingNode) {
        return nullptr;
    }
    nodeCreater.UpdateCreate(1);
    return RGUINodeTree::GetNodeInGo(cacheTempTransforms[job.range.startIndex]->GetGameObject());
}

RGUINode* RGUIGameObjectCreater::GetAndUseGameObjectNode() {
    if (!IsCancUse()) {
        Log::Error("[RGUIGameObjectCreater] GetAndUseGameObject BigBug!!!，获取Go失败");
        return nullptr;
    }
    job.createState = CreateState::CreateNodeEndAndUse;
    // Without a tree record the job came from a prefab, so there is neither a node creater result
    // nor a pose to teach.
    if (!job.range.treeInfo) {
        return job.cloneNode.Get();
    }
    RGUINode* rootNode = nodeCreater.GetAndUseRootNode();
    TeachPose(job.range.identifier, cacheTempTransforms[job.range.startIndex]);
    return rootNode;
}

void RGUIGameObjectCreater::CancelAsyncCreate(bool isReleaseNode) {
    if (job.cloneNode && isReleaseNode) {
        RGUIGameObjects::Destroy(job.cloneNode->GetGameObject());
    } else if (!nodeCreater.TryCancelAsyncCreate(isReleaseNode)) {
        // Runs when the node creater did not take the cancellation. curCreateIndex is one past the
        // last prepared object: starting at 4 and stopped at 6, objects 4 and 5 are discarded.
        for (int index = job.range.startIndex; index < job.curCreateIndex; ++index) {
            RGUINodeCreater::DiscardObject(cacheTempTransforms[index]);
        }
    }
    Clear();
}

// The temporary lists keep their contents, and Prepare overwrites the slots that the next job
// uses.
void RGUIGameObjectCreater::Clear() {
    nodeCreater.Clear();
    job = {};
}

}  // namespace Lightfoot
