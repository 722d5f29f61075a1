// RGUINodeTree: start and stop, making nodes, and the engine's notifications.

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "base/state_text.h"
#include "client/rgui/graphics/graphic/rgui_grey.h"

#include "base/log.h"
#include "client/rgui/core/components/rgui_pools.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/nodes/rgui_node_tree_batcher.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"

namespace Lightfoot {

RGUINodeTree::State RGUINodeTree::state;
const bool& RGUINodeTree::donotResetVellumComponent = state.donotResetVellumComponent;
const int& RGUINodeTree::totalNodeCount = state.totalNodeCount;
const int& RGUINodeTree::waitReleaseNodeCount = state.waitReleaseNodeCount;
const Base::ServiceStates::Entry RGUINodeTree::stateEntry{"RGUINodeTree", state};

namespace {

using enum RGUINodeFlag;

constexpr size_t kInitialNodeCount = 16384;

// The records, the run number and the list of records outlive a stop, so that the next start can take back what it
// left in use.
Arena<RGUINode> nodePool;

/// Rises at each stop, which thereby disowns the nodes that it leaves behind.
int currentRunId = 1;

/// Every node record ever made, so that a start can find those that the last stop left in use.
std::vector<RGUINode*> nodeRecords;

/// A stop disables and destroys the nodes but releases none of them, since the objects are torn down after it and
/// their components may hear of that. By the next start those objects, the script state and whatever the services had
/// lent are gone, so what the stop left is taken back without a second call into any component.
void ReclaimNode(RGUINode& node) {
    // An object that outlived the restart gets a fresh node if it is wanted again.
    if (node.entity && node.entity->node == &node) {
        node.entity->node = nullptr;
        node.entity->comBlock = nullptr;
    }
    if (node.comBlock) {
        RGUIPools::ReclaimComBlock(*node.comBlock);
    }
    nodePool.RebuildAndRelease(&node);
}

void ReclaimEarlierRuns() {
    // By index, since the components' destructors run code of their own.
    for (size_t index = 0; index < nodeRecords.size(); ++index) {
        if (!nodeRecords[index]->IsReleased()) {
            ReclaimNode(*nodeRecords[index]);
        }
    }
}

bool IsOfThisRun(const RGUINode* node) {
    return node && node->runId == currentRunId;
}

/// Whether a notification for the node is to be followed.
bool IsListening(const RGUINode* node) {
    return IsOfThisRun(node) && !node->IsDestroy();
}

void NoteChange(RGUINode* node, RGUINodeFlag change) {
    if (IsListening(node)) {
        node->SetFlag(change);
        RGUINodeTree::SetDirty(node);
    }
}

void FindEngineParts(RGUINode& node, GameObject& object) {
    node.transform = object.GetTransform();
    node.rectTransform = object.GetRectTransform();
    if (!node.rectTransform) {
        node.SetFlag(IgnoreDirty);
        return;
    }
    node.canvasRenderer = object.GetComponent<CanvasRenderer>();
    const Handle<Canvas> ownCanvas = object.GetComponent<Canvas>();
    const bool hasOwnCanvas = static_cast<bool>(ownCanvas);
    node.canvas = hasOwnCanvas ? ownCanvas : node.parent->canvas;
    node.canvasNode = hasOwnCanvas ? &node : node.parent->canvasNode;
}

void CreateChildNodes(RGUINode& node, RGUINodeTreeBatcher& batcher) {
    for (Transform* child = node.transform->GetFirstChild(); child; child = child->GetNextSibling()) {
        const RGUINode* childNode = RGUINodeTree::CreateNode(*child, node, batcher, false);
        if (childNode->entity->linkId >= 0) {
            node.linkChildrenCount += childNode->linkChildrenCount + 1;
        }
    }
}

void ListChildrenFirst(const RGUINode& node, std::vector<Ref<RGUINode>>& nodes) {
    for (RGUINode* child = node.firstChild; child; child = child->nextBrother) {
        ListChildrenFirst(*child, nodes);
        nodes.push_back(child);
    }
}

void MoveAllOn(const RGUINode& root, ActiveState from, ActiveState to, void (RGUIComBlock::*notify)()) {
    std::vector<Ref<RGUINode>> nodes;
    ListChildrenFirst(root, nodes);
    for (const Ref<RGUINode>& node : nodes) {
        if (node && node->activeState == from) {
            node->activeState = to;
            (node->comBlock->*notify)();
        }
    }
}

void SimulateDestroyAllNodes(const RGUINode& root) {
    MoveAllOn(root, ActiveState::Enable, ActiveState::Disable, &RGUIComBlock::OnDisableInNodeTree);
    MoveAllOn(root, ActiveState::Disable, ActiveState::Destroy, &RGUIComBlock::OnDestroyInNodeTree);
}

void CheckParentIsNotPooled(const RGUINode& node, const Transform& parent) {
    if (RGUIGameObjectPool::IsDebugInPool(parent.GetGameObject())) {
        Log::Error("[RGUINodeTree] OnEntityTransformParentChanged BigBug!!, 父节点已在池中: {0}, {1}", node.GetName(),
                   parent.GetName());
    }
    if (RGUIGameObjectPool::IsDebugInWaitBackPool(parent.GetGameObject())) {
        Log::Error("[RGUINodeTree] OnEntityTransformParentChanged BigBug!!, 父节点正在回池{0}, {1}", node.GetName(),
                   parent.GetName());
    }
}

void ReportMove(std::string_view problem, const RGUINode& node, const RGUINode& parent) {
    Log::Error("[RGUINodeTree] OnEntityTransformParentChanged, BigBug!!!! {0}: {1}, {2}, {3}, {4}, {5}", problem,
               node.GetName(), ToUnderlying(node.flag), parent.GetName(), ToUnderlying(parent.flag),
               parent.activeState);
}

void CheckMove(const RGUINode& node, const RGUINode& parent) {
    if (parent.IsDestroy()) {
        ReportMove("将go挂载到了一个已被释放的物体上", node, parent);
    }
    if (node.HasFlag(WaitRelease)) {
        ReportMove("Node已经在等待清理，仍被继续使用", node, parent);
    }
    if (parent.HasFlag(WaitRelease)) {
        ReportMove("将go挂载到了一个已待清理的Node上", node, parent);
    }
}

/// The node of the object's engine parent. Mostly that is the node's own parent still, whose object need not be
/// searched for its entity then.
RGUINode& FindNodeOfParent(const RGUINode& node, const Handle<Transform>& engineParent) {
    RGUINode* known = node.parent;
    const bool isStillParent = known && known->transform == engineParent && IsOfThisRun(known) &&
                               !known->HasFlag(WaitRelease) && known->entity && known->entity->node == known;
    return isStillParent ? *known : RGUINodeTree::GetNodeOrRoot(engineParent);
}

/// A node shares the fate of its new parent, unless its own destruction was asked for.
void FollowParentsFate(RGUINode& node, const RGUINode& parent) {
    if (parent.HasFlag(WaitDestroyGo) == node.HasFlag(WaitDestroyGo) || node.HasFlag(WaitDestroyGoRoot)) {
        return;
    }
    if (node.HasFlag(WaitDestroyGo)) {
        node.destoryBatcher = nullptr;
        node.ClearFlag(WaitDestroyGo);
    } else if (parent.destoryBatcher) {
        parent.destoryBatcher->AddDestroyNode(node);
    } else {
        ReportMove("父节点是正在等待释放状态，但是Bather已经为null", node, parent);
    }
}

// Apart from the tests of OnEntityTransformParentChanged, at which the moves of objects that are being put back into
// their pool end, so that those save none of the registers that following a move needs.
[[gnu::noinline]] void FollowMove(RGUINode& node) {
    const Handle<Transform> engineParent = node.transform->GetParent();
    if (RGUIEngine::IsDebug() && engineParent) {
        CheckParentIsNotPooled(node, *engineParent);
    }
    RGUINode& parent = FindNodeOfParent(node, engineParent);
    CheckMove(node, parent);

    // Every object of a moved tree is notified, but only the top one has a new parent.
    node.SetFlag(ParentTransformPathChange);
    if (engineParent != node.parent->transform || &parent != node.parent) {
        node.ChangeParentNode(parent);
        node.SetFlag(ParentNodeChange);
    } else {
        node.UpdateNodeInParentPathChange();
    }
    FollowParentsFate(node, parent);
    node.ClearFlag(LayoutGroupChild);
    RGUIGrey::TryResume(&node);
    RGUINodeTree::SetDirty(&node);
}

}  // namespace

RGUINode* RGUINodeTree::AcquireNode() {
    const bool isNew = nodePool.GetReleasedCount() == 0;
    RGUINode* node = nodePool.Acquire();
    if (isNew) {
        nodeRecords.push_back(node);
        ++state.totalNodeCount;
    }
    return node;
}

void RGUINodeTree::FillNodePool() {
    std::vector<RGUINode*> nodes(kInitialNodeCount);
    for (RGUINode*& node : nodes) {
        node = AcquireNode();
    }
    // Backwards, so that they are handed out in the order in which they lie in memory.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        nodePool.Release(*node);
    }
}

RGUINode& RGUINodeTree::TakeNode(RGUINode& parent) {
    RGUINode& node = *AcquireNode();
    node.nodeId = ++state.nodeIncId;
    node.runId = currentRunId;
    node.depth = parent.depth + 1;
    node.logicRootNode = parent.logicRootNode;
    parent.AddChildNode(node);
    return node;
}

void RGUINodeTree::Initialize() {
    state.isInitialized = true;
    Canvas::willRenderCanvases.Add(OnWillRenderCanvases);
    ReclaimEarlierRuns();
    state.totalNodeCount = static_cast<int>(nodeRecords.size());
    RGUINode::rootNode = AcquireNode();
    FillNodePool();
}

void RGUINodeTree::OnGameStop() {
    UpdateDestroyNodes();
    SimulateDestroyAllNodes(*RGUINode::rootNode);
    state = {};
    ++currentRunId;
    Canvas::willRenderCanvases.Remove(OnWillRenderCanvases);
    ResetPasses();
    ResetDestruction();
}

void RGUINodeTree::SetDonotResetVellumComponent(bool isOn) {
    state.donotResetVellumComponent = isOn;
}

RGUINode* RGUINodeTree::CreateNodes(const Handle<GameObject>& object) {
    if (!object) {
        return nullptr;
    }
    Transform& transform = *object->GetTransform();
    RGUINodeTreeBatcher* batcher = RGUINodeTreeBatcher::Get();
    RGUINode* node = CreateNode(transform, GetNodeOrRoot(transform.GetParent()), *batcher, false);
    batcher->AwakeNodes();
    RGUINodeTreeBatcher::Release(batcher);
    return node;
}

RGUINode* RGUINodeTree::CreateNode(Transform& transform, RGUINode& parent, RGUINodeTreeBatcher& batcher,
                                   bool isInNodeCreater, RGUIEntity* knownEntity) {
    GameObject& object = transform.GetOwner();
    RGUIEntity& entity = knownEntity ? *knownEntity : *object.GetOrAddComponent<RGUIEntity>();
    if (IsOfThisRun(entity.node)) {
        if (RGUIEngine::IsDebug()) {
            Log::Error("[RGUINodeTree] CreateNode BigBug!!!，Go可能非法复用导致重复创建对应的Node节点: {0}",
                       object.GetName());
        }
        return entity.node;
    }
    RGUINode& node = TakeNode(parent);
    FindEngineParts(node, object);
    node.entity = &entity;
    node.SetFlag(Awake);
    entity.Initialize(node);
    batcher.AddAwakeNode(node);
    if (HasAny(entity.createFlag, NodeCreateFlag::LogicRootTransfom)) {
        node.MarkLogicRootTransform();
    }
    if (!isInNodeCreater) {
        entity.CalcComponentId();
        CreateChildNodes(node, batcher);
    }
    return &node;
}

void RGUINodeTree::RecycleNode(RGUINode& node) {
    nodePool.RebuildAndRelease(&node);
}

RGUINode* RGUINodeTree::GetNodeInGo(const Handle<GameObject>& object) {
    const Handle<RGUIEntity> entity = object ? object->GetComponent<RGUIEntity>() : nullptr;
    return entity && IsOfThisRun(entity->node) && !entity->node->HasFlag(WaitRelease) ? entity->node : nullptr;
}

RGUINode& RGUINodeTree::GetNodeOrRoot(const Handle<Transform>& transform) {
    Require(state.isInitialized, "RGUI is not running");
    RGUINode* node = transform ? GetNodeInGo(&transform->GetOwner()) : nullptr;
    return node ? *node : *RGUINode::rootNode;
}

int RGUINodeTree::GetPoolNodeCount() {
    return static_cast<int>(nodePool.GetReleasedCount());
}

int RGUINodeTree::GetLiveNodeCount() {
    return static_cast<int>(nodePool.GetLiveCount());
}

void RGUINodeTree::OnEntityEnable(RGUINode* node) {
    if (!IsListening(node)) {
        return;
    }
    if (node->activeState == ActiveState::UnAwake) {
        node->activeState = ActiveState::Awake;
        node->SetFlag(Awake);
        node->comBlock->OnAwakeInNodeTree();
        // An awakening component may switch its object off again.
        if (!node->entity || !node->entity->IsActiveAndEnabled()) {
            return;
        }
    }
    if (node->activeState == ActiveState::Awake || node->activeState == ActiveState::Disable) {
        node->activeState = ActiveState::Enable;
        node->SetFlag(ActiveStateChange);
        node->comBlock->OnEnableInNodeTree();
        SetDirty(node);
    }
}

void RGUINodeTree::OnEntityDisable(RGUINode* node) {
    if (!IsListening(node) || !node->IsActive()) {
        return;
    }
    // While it still counts as enabled, so that it is rendered once more and can hide.
    SetDirty(node);
    node->activeState = ActiveState::Disable;
    node->SetFlag(ActiveStateChange);
    node->comBlock->OnDisableInNodeTree();
}

void RGUINodeTree::OnRectTransformDimensionsChange(RGUINode* node) {
    NoteChange(node, RectTransformDimensionsChange);
}

void RGUINodeTree::OnCanvasHierarchyChanged(RGUINode* node) {
    NoteChange(node, CanvasNodeChange);
}

void RGUINodeTree::OnLayoutChange(RGUINode* node) {
    NoteChange(node, LayoutChange);
}

void RGUINodeTree::OnEntityTransformParentChanged(RGUINode* node) {
    if (state.isInDstroyNodeIntoPoolStateCount > 0 || !IsListening(node)) {
        return;
    }
    FollowMove(*node);
}

}  // namespace Lightfoot
