// RGUINodeTree: destroying nodes, and releasing them over the following frames.

#include <deque>

#include "base/log.h"
#include "base/state_text.h"
#include "client/rgui/core/components/rgui_pools.h"
#include "client/rgui/core/nodes/depth_queues.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/nodes/rgui_node_tree_batcher.h"

namespace Lightfoot {
namespace {

using enum RGUINodeFlag;

constexpr ReturnBudget kReleaseBudget{.big = 8, .normal = 15, .low = 30, .stalledDesktop = 1000};

/// The destructions' part of the tree's state, which its stop sets back.
struct Destruction {
    std::deque<RGUINodeTreeBatcher*> waitDestoryBatchers;
    DepthQueues<RGUINode*> waitReleaseQueue;
};

Destruction destruction;
const Base::ServiceStates::Entry entry{
    "RGUINodeTree destruction", destruction,
    [] { return destruction.waitDestoryBatchers.empty() && destruction.waitReleaseQueue.GetMaxDepth() == -1; }};

/// Children that wait in another destruction are passed over with their subtrees.
void GetDestroyNodes(const RGUINode& target, RGUINodeTreeBatcher& batcher) {
    for (RGUINode* child = target.firstChild; child; child = child->nextBrother) {
        if (!child->IsDie()) {
            batcher.AddDestroyNode(*child);
            GetDestroyNodes(*child, batcher);
        }
    }
}

/// For a subtree that is destroyed by an ancestor's disable callback, when the engine has yet to tell the subtree.
void CatchUpOnDisabling(RGUINode& node) {
    if (node.activeState != ActiveState::Enable) {
        return;
    }
    RGUINodeTree::OnEntityDisable(&node);
    std::vector<RGUINode*> children;
    node.GetOrderlyNodeList(children);
    for (RGUINode* child : children) {
        CatchUpOnDisabling(*child);
    }
}

void StartDestruction(RGUINode& node) {
    RGUINodeTreeBatcher* batcher = RGUINodeTreeBatcher::Get();
    batcher->InitInfo(node.entity->treeLinkInfoId, 0, false);
    batcher->AddDestroyNode(node);
    GetDestroyNodes(node, *batcher);
    destruction.waitDestoryBatchers.push_back(batcher);
}

void LeaveParent(RGUINode& node) {
    if (node.parent) {
        node.parent->RemoveChildNodeInDestroy(node);
    }
}

/// What is still beneath a node at its release belongs to an unfinished creation that is yet to be cancelled. Left
/// there, its object would hold up the queue in which the node's own object waits.
void EvictChildren(RGUINode& node) {
    while (RGUINode* child = node.firstChild) {
        child->ChangeParentNode(*RGUINode::rootNode);
        if (child->transform) {
            child->SetTransformParent(RGUIGameObjectPool::GetRootTransform(), false);
        }
    }
}

void ReleaseQueuedNode(RGUINode& node) {
    const auto report = [&](std::string_view problem) {
        Log::Error("[RGUINodeTree] UpdateReleaseNodes, BigBug!!!, {0}: {1}, {2}, {3}", problem, node.GetName(),
                   ToUnderlying(node.flag), node.activeState);
    };
    if (!node.HasFlag(WaitRelease)) {
        report("Go节点不是在WaitRelease状态");
    } else if (!node.IsDestroy()) {
        report("Go节点不是在Destroy状态");
    } else if (node.entity.IsEmpty()) {
        report("可能重复清理Node");
    } else {
        RGUINodeTree::ReleaseNode(node);
    }
}

}  // namespace

bool RGUINodeTree::DestroyNodes(const Handle<GameObject>& object) {
    RGUINode* node = GetNodeInGo(object);
    if (!node) {
        return false;
    }
    if (node->IsDestroy()) {
        Log::Error("[RGUINodeTree] DestroyNodes BigBug!!!, 该obj已被删除: {0}", node->GetName());
        return false;
    }
    LeaveParent(*node);
    // First, so that no disable callback can switch the object on again.
    node->SetForceActiveOff(true);
    node->SetGoActive(false);
    CatchUpOnDisabling(*node);
    if (!object) {
        return true;
    }
    if (node->parent && node->parent->logicRootNode != node->parent) {
        ++state.isInDstroyNodeIntoPoolStateCount;
        node->SetTransformParent(RGUIGameObjectPool::GetRootTransform(), false);
        --state.isInDstroyNodeIntoPoolStateCount;
    }
    if (!node->HasFlag(WaitDestroyGo)) {
        StartDestruction(*node);
    }
    node->SetFlag(WaitDestroyGoRoot);
    return true;
}

void RGUINodeTree::UpdateDestroyNodes() {
    for (size_t left = destruction.waitDestoryBatchers.size(); left > 0 && !destruction.waitDestoryBatchers.empty();
         --left) {
        RGUINodeTreeBatcher* batcher = destruction.waitDestoryBatchers.front();
        destruction.waitDestoryBatchers.pop_front();
        batcher->DestroyNodes();
        RGUINodeTreeBatcher::Release(batcher);
    }
}

void RGUINodeTree::OnDestroyNodeGo(RGUINode& node) {
    if (node.logicRootNode == &node) {
        ForgetLogicRoot(node);
    }
    ++state.waitReleaseNodeCount;
    node.SetFlag(WaitRelease);
    destruction.waitReleaseQueue.Push(node.depth, &node);
    if (node.HasFlag(LayoutGroupChild)) {
        MarkParentLayoutDirty(&node);
    }
    // No list may keep it, for its storage will serve another object.
    LeaveParent(node);
    node.parent = nullptr;
}

void RGUINodeTree::Update() {
    int budget = state.waitReleaseNodeCount > 0 ? kReleaseBudget.ForThisFrame() : 0;
    // Deepest first, so that an object goes back after those beneath it.
    for (int depth = destruction.waitReleaseQueue.GetMaxDepth(); depth >= 0 && budget > 0; --depth) {
        for (; budget > 0 && destruction.waitReleaseQueue.Peek(depth); --budget) {
            --state.waitReleaseNodeCount;
            ReleaseQueuedNode(*destruction.waitReleaseQueue.Pop(depth));
        }
    }
}

void RGUINodeTree::ReleaseNode(RGUINode& node) {
    // A script may have found the object again since the flush, and a cancelled creation has had no flush.
    node.OnRemoveScriptReference();
    LeaveParent(node);
    EvictChildren(node);
    node.SetFlag(WaitRelease);
    if (node.entity) {
        RGUIGameObjectPool::AddGoBackPoolNode(node);
        node.entity->Release();
    } else {
        RGUIPools::ReleaseComBlock(*node.comBlock);
    }
    RecycleNode(node);
}

void RGUINodeTree::ResetDestruction() {
    for (RGUINodeTreeBatcher* batcher : std::exchange(destruction, {}).waitDestoryBatchers) {
        RGUINodeTreeBatcher::Release(batcher);
    }
    state.waitReleaseNodeCount = 0;
}

}  // namespace Lightfoot
