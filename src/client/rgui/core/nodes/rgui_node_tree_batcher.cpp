/*
 * Takes a batch of nodes through creation or destruction together. For a creation, AddAwakeNode
 * collects the nodes and indexes them by link id, and AwakeNodes then runs its phases over the
 * list, during which GetLinkEntityNode resolves ids. For a destruction, AddDestroyNode marks and
 * collects, and DestroyNodes later tears down what is still marked. A node's own pointer to its
 * batch decides whether it still belongs, so a node can leave without being removed from the list.
 * The batches share one link cache, through which a cloned subtree reaches nodes outside itself.
 */
#include "client/rgui/core/nodes/rgui_node_tree_batcher.h"

#include <unordered_map>
#include "base/state_text.h"

#include "base/log.h"
#include "client/assets/objects/game_objects.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

constexpr int kSuspiciousBatcherCount = 256;

// Its records are recycled across a restart, as every arena's are.
Arena<RGUINodeTreeBatcher> batcherPool;

struct State {
    /// The batches that have been made since the last start.
    int incId = 0;

    /// The link cache: by template instance, then by link id.
    std::unordered_map<int, std::unordered_map<int, Ref<RGUINode>>> treeLinkNodeDict;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"RGUINodeTreeBatcher", state};

// A node whose entity is gone counts as hidden, as does one that is switched off through a parent
// object.
bool IsShown(const RGUINode& node) {
    const RGUIEntity* entity = node.entity.Get();
    return entity && entity->IsEnabled() && entity->GetOwner().IsActiveInHierarchy();
}

void Report(std::string_view operation, std::string_view problem, const RGUINode& node) {
    Log::Error("[RGUINodeTreeBatcher] {0} BigBug!!! {1} {2}, {3}, {4}", operation, problem, node.GetName(),
               node.activeState, node.nodeId);
}

void Read(RGUINode& node) {
    if (const RGUIEntity* entity = node.entity.Get()) {
        GuardedCall([&] { node.comBlock->ReadInPool(entity->rguiDataId, entity->comblockId); });
        RGUINodeTree::SetDirty(&node);
    }
}

// A node at UnAwake never ran OnAwakeInNodeTree, so its components are not told of the destruction
// either. The state must become Destroy here because MayDestroy looks at the parent when the
// children's turn comes.
void Destroy(RGUINode& node) {
    if (node.activeState > ActiveState::UnAwake) {
        node.comBlock->OnDestroyInNodeTree();
    }
    node.activeState = ActiveState::Destroy;
    node.OnRemoveScriptReference();
    GameObjects::OnDestroyRGUIGo(node.GetGameObject());
    RGUINodeTree::OnDestroyNodeGo(node);
}

}  // namespace

RGUINodeTreeBatcher* RGUINodeTreeBatcher::Get() {
    // Counts only when no released batch can be reused: creations that follow one another, each
    // releasing its batch, leave the count at 1, while the 256th new batch is logged. The pool has
    // to be asked before Acquire changes its count.
    if (batcherPool.GetReleasedCount() == 0 && ++state.incId >= kSuspiciousBatcherCount) {
        Log::Error("[RGUINodeTreeBatcher] batcher数量太多，检查是否异常 : {0}", state.incId);
    }
    return batcherPool.Acquire();
}

// Clear has to come first, or a node still pointing here would pass for a member of whichever
// batch reuses the record.
void RGUINodeTreeBatcher::Release(RGUINodeTreeBatcher* batcher) {
    batcher->Clear();
    batcherPool.Release(batcher);
}

int RGUINodeTreeBatcher::GetLiveCount() {
    return static_cast<int>(batcherPool.GetLiveCount());
}

void RGUINodeTreeBatcher::OnGameStop() {
    state = {};
}

/// By index, since a callback may add nodes. Those released meanwhile are passed over.
template <class Visit>
void RGUINodeTreeBatcher::ForEachNode(Visit visit) {
    for (size_t index = 0; index < waitNodes.size(); ++index) {
        if (RGUINode* node = waitNodes[index].Get()) {
            visit(*node);
        }
    }
}

// Resets only nodes that still point to this batch. One that another batch has taken over
// meanwhile keeps that batch's pointer and its destroy flags.
void RGUINodeTreeBatcher::Clear() {
    ForEachNode([this](RGUINode& node) {
        if (node.awakeBathcher == this) {
            node.awakeBathcher = nullptr;
        }
        if (node.destoryBatcher == this) {
            node.destoryBatcher = nullptr;
            node.ClearFlag(RGUINodeFlag::WaitDestroyGo | RGUINodeFlag::WaitDestroyGoRoot);
        }
    });
    waitNodes.clear();
    linkNodes.clear();
    awakeNodeCount = 0;
    InitInfo(0, 0, false);
}

void RGUINodeTreeBatcher::InitInfo(int newTreeLinkInfoId, int newRootLinkId, bool opensNodeCache) {
    treeLinkInfoId = newTreeLinkInfoId;
    rootLinkId = newRootLinkId;
    isOpenNodeCache = opensNodeCache;
}

void RGUINodeTreeBatcher::AddAwakeNode(RGUINode& node) {
    const RGUIEntity& entity = *node.entity;
    // Has to be tested before the push below, since an empty list is what identifies the first
    // node.
    if (waitNodes.empty()) {
        InitInfo(entity.treeLinkInfoId, entity.linkId, static_cast<bool>(node.rectTransform));
    }
    node.awakeBathcher = this;
    waitNodes.push_back(&node);
    // Nodes with a negative link id are awakened too, but cannot be linked to and are left out of
    // the count, which GetLinkEntityNode uses as the length of the batch's id range.
    if (entity.linkId >= 0) {
        ++awakeNodeCount;
        const auto place = static_cast<size_t>(entity.linkId);
        // A template's nodes come in the order of their link ids, each one place further.
        if (place == linkNodes.size()) {
            linkNodes.emplace_back(&node);
        } else {
            // Reached when ids do not start at 0. A subtree whose root has id 5 grows the list to
            // 6 places, 0 to 4 staying empty, and id 6 is then appended above.
            linkNodes.resize(std::max(linkNodes.size(), place + 1));
            linkNodes[place] = &node;
        }
    }
}

void RGUINodeTreeBatcher::AwakeNodes() {
    // Asked again before each link and awake call, because an earlier node's callback may have
    // changed a later node's state or batch.
    const auto isWaiting = [this](const RGUINode& node) {
        return node.awakeBathcher == this && node.activeState == ActiveState::None;
    };
    ForEachNode(Read);
    ForEachNode([&](RGUINode& node) {
        if (isWaiting(node)) {
            node.comBlock->OnLinkInNodeTree();
        }
    });
    ForEachNode([&](RGUINode& node) {
        if (isWaiting(node)) {
            Awake(node);
        }
    });
    ForEachNode([this](RGUINode& node) { Enable(node); });
}

// A hidden node without the Awake flag stops at UnAwake, from where RGUINodeTree::OnEntityEnable
// awakes it once it is shown. A hidden node with the flag awakes now and is set to Disable by
// Enable.
void RGUINodeTreeBatcher::Awake(RGUINode& node) {
    // An earlier component may have shown a node that its template starts hidden, which heard nothing of it.
    if (!node.HasFlag(RGUINodeFlag::Awake) && !IsShown(node)) {
        node.activeState = ActiveState::UnAwake;
        return;
    }
    node.activeState = ActiveState::Awake;
    node.SetFlag(RGUINodeFlag::Awake);
    node.comBlock->OnAwakeInNodeTree();
    // Evaluated after the callback, which may itself have shown or hidden the object.
    node.SetFlag(RGUINodeFlag::AwakeAndWaitEnable, IsShown(node));
}

void RGUINodeTreeBatcher::Enable(RGUINode& node) {
    node.ClearFlag(RGUINodeFlag::AwakeAndWaitEnable);
    if (node.awakeBathcher != this || node.activeState != ActiveState::Awake) {
        return;
    }
    if (!IsShown(node)) {
        // From Disable, a later OnEntityEnable enables the node without awaking it a second time.
        node.activeState = ActiveState::Disable;
        return;
    }
    if (node.HasFlag(RGUINodeFlag::WaitDestroyGo)) {
        Log::Error("[RGUINodeTree] AwakeNodes BigBug!! 当前节点正在等待Destroy: {0}", node.GetName());
    }
    node.activeState = ActiveState::Enable;
    node.comBlock->OnEnableInNodeTree();
}

RGUINode* RGUINodeTreeBatcher::GetLinkEntityNode(int linkId, bool needCache) {
    // Records that store their ids unsigned write "no node" as the greatest.
    if (linkId < 0 || linkId > INT16_MAX) {
        return nullptr;
    }
    // With root id 5 and three linked nodes, ids 5 to 7 are the batch's own, and 2 or 8 is looked
    // up in the cache. The count grows with AddAwakeNode, so the range is complete only when the
    // last node has been added.
    if (isOpenNodeCache && (linkId < rootLinkId || linkId >= rootLinkId + awakeNodeCount)) {
        return FindInCache(linkId);
    }
    RGUINode* node = linkId < std::ssize(linkNodes) ? linkNodes[linkId].Get() : nullptr;
    // Only a batch that starts at link id 0 writes to the cache, and try_emplace keeps the node
    // first remembered for an id.
    if (node && isOpenNodeCache && needCache && rootLinkId == 0) {
        state.treeLinkNodeDict[treeLinkInfoId].try_emplace(linkId, node);
    }
    return node;
}

// An instance without a cache is logged, whereas an id that was never remembered, or whose node
// has been released since, just gives null.
RGUINode* RGUINodeTreeBatcher::FindInCache(int linkId) const {
    const auto cache = state.treeLinkNodeDict.find(treeLinkInfoId);
    if (cache == state.treeLinkNodeDict.end()) {
        Log::Error("[RGUINodeTreeBatcher] GetLinkEntityNode失败！{0}, {1}, {2}, {3}", GetFirstName(), linkId,
                   rootLinkId, awakeNodeCount);
        return nullptr;
    }
    const auto entry = cache->second.find(linkId);
    return entry == cache->second.end() ? nullptr : entry->second.Get();
}

std::string_view RGUINodeTreeBatcher::GetFirstName() const {
    return waitNodes.front() ? waitNodes.front()->GetName() : "None";
}

// The first three cases refuse the node. An enabled one is reported but still added, and
// DestroyNodes turns it down if it is enabled even then. Overwriting destoryBatcher takes the node
// from an earlier batch, which will pass over its entry.
void RGUINodeTreeBatcher::AddDestroyNode(RGUINode& node) {
    const auto report = [&](std::string_view problem) { Report("AddDestroyNode", problem, node); };
    if (node.IsDestroy()) {
        report("Go已经被释放");
    } else if (node.HasFlag(RGUINodeFlag::WaitDestroyGo) && node.destoryBatcher == this) {
        report("重复添加到同一个Batcher中");
    } else if (node.HasFlag(RGUINodeFlag::WaitRelease)) {
        report("Node节点已经进入Relese状态");
    } else {
        if (node.activeState == ActiveState::Enable) {
            report("当前是Enable状态!");
        }
        node.destoryBatcher = this;
        node.SetFlag(RGUINodeFlag::WaitDestroyGo);
        waitNodes.push_back(&node);
    }
}

void RGUINodeTreeBatcher::DestroyNodes() {
    state.treeLinkNodeDict.erase(treeLinkInfoId);
    ForEachNode([this](RGUINode& node) {
        // The nodes of a creation that is still under way are for its creater to give back.
        const bool isBeingCreated = node.activeState == ActiveState::None && node.awakeBathcher;
        // Membership is tested before MayDestroy, so a node that was moved out from under a doomed
        // parent is skipped without a report.
        if (node.destoryBatcher == this && !isBeingCreated && MayDestroy(node)) {
            Destroy(node);
        }
    });
}

// Relies on parents being listed before children: a parent destroyed earlier in the same loop lets
// its child through, and a parent that was refused holds its child back. The first entry and nodes
// flagged WaitDestroyGoRoot need no destroyed parent.
bool RGUINodeTreeBatcher::MayDestroy(const RGUINode& node) const {
    const bool isTop = &node == waitNodes.front().Get() || node.HasFlag(RGUINodeFlag::WaitDestroyGoRoot);
    if (node.HasFlag(RGUINodeFlag::WaitRelease)) {
        Report("DestroyNodes", "Go还未释放，Node节点已经进入Relese状态", node);
    } else if (node.activeState == ActiveState::Enable) {
        Log::Error("[RGUINodeTreeBatcher] DestroyNodes BigBug!!! 当前是Enable状态! {0}, {1}, {2}, {3}, {4}",
                   node.GetName(), node.activeState, node.nodeId, IsShown(node), GetFirstName());
    } else if (node.IsDestroy()) {
        Report("DestroyNodes", "重复释放!", node);
    } else if (!isTop && !node.parent->IsDestroy()) {
        Report("DestroyNodes",
               Format("父节点不处于Destroy状态, 可能救活或加到另一个bather, 但该节点并未跟随到 {0},", node.nodeId),
               node);
    } else {
        return true;
    }
    return false;
}

}  // namespace Lightfoot
