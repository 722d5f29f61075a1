/*
 * Lists the parts of an interface in hierarchy order and then deals out sorting orders along that
 * list. SortOrderSet builds a sparse tree by climbing from each part towards the root, then reads
 * it from the top down. RefreshOverrideOrders takes such a list and passes each part its starting
 * order, moving on by what the part reports as taken. Nodes come from a pool shared by all trees
 * and return to it on Clear, which also begins every sort.
 */
#include "client/render/order/override_order.h"

#include <algorithm>

#include "client/shell/pools/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {

/// One transform on the way to a part.
struct OverrideOrderNodeTree::Node : Pooled {
    const Transform* transform = nullptr;
    // Null for a transform that is only an ancestor of parts; such a node is walked through but
    // not listed.
    IOverrideOrder* overrideOrder = nullptr;
    std::vector<Node*> childs;
    int sublingIndex = 0;
    bool isSorted = false;

    void TryAddChildNode(Node& child) {
        // A link may be tried twice, for example when two parts sit on one transform, and a double
        // entry would list the whole branch twice.
        if (std::ranges::find(childs, &child) == childs.end()) {
            childs.push_back(&child);
        }
    }

    void SortChilds() {
        if (!isSorted) {
            std::ranges::sort(childs, {}, &Node::sublingIndex);
            isSorted = true;
        }
    }
};

namespace {

/// Deeper than any interface, and enough to end a walk up a hierarchy that is being changed beneath it.
constexpr int kMaxClimb = 500;

ObjectPool<OverrideOrderNodeTree::Node>& GetNodePool() {
    static ObjectPool<OverrideOrderNodeTree::Node> nodePool([](OverrideOrderNodeTree::Node& node) {
        node.transform = nullptr;
        node.overrideOrder = nullptr;
        // Clearing leaves the vector's capacity in place, so a reused node can often take children
        // without allocating.
        node.childs.clear();
        node.sublingIndex = 0;
        node.isSorted = false;
    });
    return nodePool;
}

}  // namespace

std::string IOverrideOrder::GetOrderSharingName() const {
    const Handle<GameObject> target = GetTarget();
    return target ? target->GetName() : std::string();
}

size_t String_Int_Comparer::operator()(const String_Int_Key& key) const {
    // Different keys may share a hash, which costs only time, since equality compares both fields.
    return std::hash<std::string>()(key.strValue) ^ std::hash<int>()(key.intValue);
}

void OverrideOrderNodeTree::Clear() {
    for (const auto& [transform, node] : nodeDic) {
        GetNodePool().Release(node);
    }
    nodeDic.clear();
}

int OverrideOrderNodeTree::GetNodeCount() const {
    return static_cast<int>(nodeDic.size());
}

OverrideOrderNodeTree::Node& OverrideOrderNodeTree::TryGetNode(const Transform& transform) {
    // The reference points into the map, so filling it in stores the new node. The sibling index
    // is read just once, when the node is made.
    Node*& node = nodeDic[&transform];
    if (!node) {
        node = GetNodePool().Get();
        node->transform = &transform;
        node->sublingIndex = transform.GetSiblingIndex();
    }
    return *node;
}

void OverrideOrderNodeTree::BuildTreeNode(IOverrideOrder& member, Node& root) {
    const Handle<GameObject> target = member.GetTarget();
    if (!target) {
        return;
    }
    // If the target is the root itself, the loop does not run, and the part goes unlisted because
    // RecursionNode reports children only.
    Node* node = &TryGetNode(*target->GetTransform());
    node->overrideOrder = &member;
    for (int step = 0; step < kMaxClimb && node != &root; ++step) {
        const Handle<Transform> parent = node->transform->GetParent();
        // The top was reached without meeting the root, so this branch hangs from nothing that
        // RecursionNode visits.
        if (!parent) {
            return;
        }
        // Has to be asked before TryGetNode, which adds the parent. For Root/A/B and then
        // Root/A/C, the first climb makes A and stops at Root, and the second links C to A and
        // stops there.
        const bool isKnown = nodeDic.contains(parent.Get());
        Node& parentNode = TryGetNode(*parent);
        parentNode.TryAddChildNode(*node);
        // A node that was there already has been linked all the way up.
        if (isKnown) {
            return;
        }
        node = &parentNode;
    }
}

void OverrideOrderNodeTree::RecursionNode(Node& node, std::vector<IOverrideOrder*>& sorted) const {
    node.SortChilds();
    for (Node* child : node.childs) {
        // A part comes before the parts below it, and siblings follow their sibling index.
        if (child->overrideOrder) {
            sorted.push_back(child->overrideOrder);
        }
        if (!child->childs.empty()) {
            RecursionNode(*child, sorted);
        }
    }
}

void OverrideOrderNodeTree::SortOrderSet(const Handle<Transform>& root, std::span<IOverrideOrder* const> members,
                                         std::vector<IOverrideOrder*>& sorted) {
    // Cleared ahead of the early return, so that no members or no root gives an empty list and not
    // the previous one.
    sorted.clear();
    Clear();
    if (members.empty() || !root) {
        return;
    }
    // The root's node must exist before any climb, since meeting it is what ends one.
    Node& rootNode = TryGetNode(*root);
    for (IOverrideOrder* member : members) {
        if (member) {
            BuildTreeNode(*member, rootNode);
        }
    }
    RecursionNode(rootNode, sorted);
}

void RefreshOverrideOrders(std::span<IOverrideOrder* const> sorted, int baseOrder, int orderInterval) {
    // Cleared on each call but shared by all of them, so a part's SetOverrideOrder must not call
    // back into this function.
    static std::unordered_map<String_Int_Key, int, String_Int_Comparer> sharedOrders;
    sharedOrders.clear();
    const int maxOrder = baseOrder + orderInterval - 1;
    int next = baseOrder + 1;
    // With base 100 and interval 10, the first part starts at 101; if it reports 2 more, the next
    // starts at 104. If that one shares its order and reports 1, next becomes 106, and a second
    // part of the same name and canvas gets 104 again and leaves 106 in place. The list must hold
    // no null entries, which SortOrderSet ensures.
    for (IOverrideOrder* member : sorted) {
        int order = next;
        bool isShared = false;
        if (const Handle<Canvas> canvas = member->GetOrderSharingCanvas()) {
            const auto [entry, isNew] =
                sharedOrders.try_emplace({member->GetOrderSharingName(), canvas->GetInstanceId()}, next);
            order = entry->second;
            isShared = !isNew;
        }
        int taken = 0;
        member->SetOverrideOrder(order, orderInterval, maxOrder, taken);
        next = std::min(isShared ? next : next + taken + 1, maxOrder);
    }
}

}  // namespace Lightfoot
