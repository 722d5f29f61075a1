/*
 * Makes nodes in slices for objects that exist already, then puts them to use in one go. Create
 * stores the range, UpdateCreate fills cacheTempNodes within a budget, and GetAndUseRootNode
 * activates the objects and awakens the nodes through the batcher they share. TryCancelAsyncCreate
 * can end a creation at either stage before use. Indices are those of the whole template tree,
 * even when only a subtree is made.
 */
#include "client/rgui/core/nodes/rgui_node_creater.h"

#include "base/log.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/nodes/rgui_node_tree_batcher.h"

namespace Lightfoot {
namespace {

// Only a node still in ActiveState::None goes back; one in use or already waiting for release is
// reported and left alone.
void ReleaseUnusedNode(RGUINode& node) {
    const auto report = [&](std::string_view problem) {
        Log::Error("[RGUINodeCreater] TryCancelAsyncCreate, BigBug!!!, {0}，不能回池!! RGUIEntity, {1}", problem,
                   node.GetName());
    };
    if (node.HasFlag(RGUINodeFlag::WaitRelease)) {
        report("node已经在等待释放");
    } else if (node.activeState != ActiveState::None) {
        report("node已经被使用");
    } else {
        RGUINodeTree::ReleaseNode(node);
    }
}

}  // namespace

void RGUINodeCreater::Create(std::span<const Handle<Transform>> objects,
                             std::shared_ptr<const RGUIData::NodeTreeItem> tree, const Handle<Transform>& parent,
                             int firstIndex, int count, std::span<const Handle<RGUIEntity>> objectEntities) {
    Clear();
    transforms = objects;
    entities = objectEntities;
    treeInfo = std::move(tree);
    rootParent = parent;
    startIndex = firstIndex;
    curCreateIndex = firstIndex;
    nodeCount = count;
    // Sized to the end of the range so that tree indices fit: from 5 with 3 nodes there are 8
    // slots, and 0 to 4 stay null.
    cacheTempNodes.assign(GetEndIndex(), nullptr);
    createState = CreateState::Creating;
}

int RGUINodeCreater::UpdateCreate(int budget) {
    int cost = 0;
    // A slot whose object is gone costs 1 as well. From 5 with 3 nodes and a budget of 2, the
    // first call handles 5 and 6; the second handles 7, returns 1 and changes the state.
    for (; createState == CreateState::Creating && cost < budget && curCreateIndex < GetEndIndex(); ++cost) {
        CreateNodeAt(curCreateIndex++);
        if (curCreateIndex == GetEndIndex()) {
            createState = CreateState::CreateEndButNotUse;
        }
    }
    return cost;
}

void RGUINodeCreater::CreateNodeAt(int index) {
    // A scene change may have taken the object, and a damaged tree may name a parent outside this range.
    Transform* transform = transforms[index].Get();
    if (!transform) {
        return;
    }
    const int parentIndex = index == startIndex ? -1 : treeInfo->parents[index];
    // A parent has to precede its children in the tree. With startIndex 5, node 7 can find its
    // parent at 5 or 6; a parent index of 2 or 9 puts it under rootParent.
    const bool isTop = parentIndex < startIndex || parentIndex >= index || !cacheTempNodes[parentIndex];
    RGUINode& parent = isTop ? RGUINodeTree::GetNodeOrRoot(rootParent) : *cacheTempNodes[parentIndex];
    if (!batcher) {
        batcher = RGUINodeTreeBatcher::Get();
    }
    RGUIEntity* knownEntity = entities.empty() ? nullptr : entities[index].Get();
    RGUINode& node = *RGUINodeTree::CreateNode(*transform, parent, *batcher, true, knownEntity);
    cacheTempNodes[index] = &node;

    RGUIEntity& entity = *node.entity;
    entity.createFlag &= ~NodeCreateFlag::NodeAsyncCreating;
    // Sleep is passed down: a node made below a disabled one loses Awake even if its own flags do
    // not say Disable.
    const bool isBelowSleeper = !isTop && !parent.HasFlag(RGUINodeFlag::Awake);
    if (isBelowSleeper || HasAny(entity.createFlag, NodeCreateFlag::Disable)) {
        node.ClearFlag(RGUINodeFlag::Awake);
    }
    node.SetTransformParent(isTop ? rootParent : parent.transform, false);
}

RGUINode* RGUINodeCreater::GetAndUseRootNode() {
    if (!IsCanUse()) {
        return nullptr;
    }
    // Before any component is called, since one may cancel this creation or start another with this creater.
    createState = CreateState::CreateEndAndUse;
    // Copied out because a component's call may start another creation, which refills
    // cacheTempNodes.
    const Ref<RGUINode> root = cacheTempNodes[startIndex];
    OnCreateComplete();
    return root.Get();
}

void RGUINodeCreater::OnCreateComplete() {
    // Backwards: the counts add up towards the top, whose activation then shows the whole tree at once.
    for (int index = GetEndIndex() - 1; index >= startIndex; --index) {
        RGUINode* node = cacheTempNodes[index].Get();
        const RGUIEntity* entity = node ? node->entity.Get() : nullptr;
        if (!entity) {
            continue;
        }
        // In a chain of linked nodes, the leaf adds 1 to its parent, which then adds 2 to its own.
        // Index 0, the template's root, adds nothing to the node it hangs under.
        if (index > 0 && entity->linkId >= 0) {
            node->parent->linkChildrenCount += node->linkChildrenCount + 1;
        }
        node->SetGoActive(!HasAny(treeInfo->createFlags[index], NodeCreateFlag::Disable));
    }
    // The member is emptied first, so that a Clear during AwakeNodes cannot release the batcher in
    // use.
    if (RGUINodeTreeBatcher* finished = std::exchange(batcher, nullptr)) {
        finished->AwakeNodes();
        RGUINodeTreeBatcher::Release(finished);
    }
}

bool RGUINodeCreater::TryCancelAsyncCreate(bool isReleaseNode) {
    if (createState != CreateState::Creating && !IsCanUse()) {
        return false;
    }
    // Releasing and discarding both depend on curCreateIndex, so Clear has to come last.
    if (isReleaseNode) {
        ReleaseMadeNodes();
    }
    DiscardUnusedObjects();
    Clear();
    return true;
}

void RGUINodeCreater::ReleaseMadeNodes() {
    // Also those that wait in their parent's destruction, which passes unfinished nodes by.
    for (int index = curCreateIndex - 1; index >= startIndex; --index) {
        if (RGUINode* node = cacheTempNodes[index].Get()) {
            ReleaseUnusedNode(*node);
        }
    }
}

void RGUINodeCreater::DiscardUnusedObjects() {
    // No node was made from curCreateIndex on: with a range of 5 to 7 and curCreateIndex 6, the
    // objects at 6 and 7 go.
    for (const Handle<Transform>& transform : transforms.subspan(curCreateIndex, GetEndIndex() - curCreateIndex)) {
        DiscardObject(transform);
    }
}

void RGUINodeCreater::DiscardObject(const Handle<Transform>& transform) {
    if (transform) {
        RGUIEntity& entity = *transform->GetOwner().GetComponent<RGUIEntity>();
        entity.createFlag &= ~NodeCreateFlag::NodeAsyncCreating;
        RGUIGameObjectPool::AddGoBackPoolGo(transform->GetGameObject(), entity.componentGroupId, true, 1);
    }
}

// Gives up the batcher but releases no nodes or objects; TryCancelAsyncCreate deals with those
// beforehand.
void RGUINodeCreater::Clear() {
    transforms = {};
    entities = {};
    treeInfo.reset();
    startIndex = 0;
    curCreateIndex = 0;
    nodeCount = 0;
    rootParent = nullptr;
    if (batcher) {
        RGUINodeTreeBatcher::Release(std::exchange(batcher, nullptr));
    }
    createState = CreateState::None;
}

}  // namespace Lightfoot
