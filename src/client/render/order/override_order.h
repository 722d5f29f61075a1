#pragma once

// The sorting orders of the parts of an interface that draw with orders of their own (3D models, effects,
// sub-canvases), written once for RGUI's views and the engine's. Their hosts group them by canvas.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/handle.h"

namespace Vellum {
class Canvas;
class GameObject;
class Transform;
}  // namespace Vellum

namespace Lightfoot {

/// A part of a view that takes sorting orders inside the band above its view's canvas.
class IOverrideOrder {
public:
    /// The object whose place in the hierarchy decides the order; none once it is gone.
    virtual Handle<GameObject> GetTarget() const = 0;

    /// Effects name their canvas here: those whose objects bear one name under one canvas share their orders.
    virtual Handle<Canvas> GetOrderSharingCanvas() const { return {}; }
    virtual std::string GetOrderSharingName() const;

    /// Takes orders from `order` on, never above maxOrder, and says in incOrder how many it took beyond the first.
    virtual void SetOverrideOrder(int order, int orderInterval, int maxOrder, int& incOrder) = 0;

protected:
    ~IOverrideOrder() = default;
};

/// An object name under a canvas, by its instance id.
struct String_Int_Key {
    std::string strValue;
    int intValue = 0;

    bool operator==(const String_Int_Key&) const = default;
};

struct String_Int_Comparer {
    size_t operator()(const String_Int_Key& key) const;
};

/// A copy of the part of the hierarchy that leads from a group's canvas down to its parts, which lists the parts as a
/// walk of the hierarchy meets them. Its nodes are kept for the next sort. Main thread only.
class OverrideOrderNodeTree {
public:
    /// Pooled, and shared by all trees.
    struct Node;

    /// In hierarchy order, one for each transform: of two on one, the later in `members`. Parts that are not below the
    /// root, the root's own among them, are left out.
    void SortOrderSet(const Handle<Transform>& root, std::span<IOverrideOrder* const> members,
                      std::vector<IOverrideOrder*>& sorted);

    /// Gives every node back.
    void Clear();
    int GetNodeCount() const;

private:
    Node& TryGetNode(const Transform& transform);
    void BuildTreeNode(IOverrideOrder& member, Node& root);
    void RecursionNode(Node& node, std::vector<IOverrideOrder*>& sorted) const;

    std::unordered_map<const Transform*, Node*> nodeDic;
};

/// Hands out the band above `baseOrder` to parts in the order given: each from the next order on, parts that share
/// one order counting once, and every part past the band at its last order.
void RefreshOverrideOrders(std::span<IOverrideOrder* const> sorted, int baseOrder, int orderInterval);

}  // namespace Lightfoot
