#pragma once

#include <memory>
#include <unordered_map>

#include "base/handle.h"
#include "base/ordered_map.h"
#include "client/render/order/override_order.h"
#include "client/shell/timing/listener_list.h"

namespace Vellum {
class Canvas;
class GameObject;
}  // namespace Vellum

namespace Lightfoot {

class RGUICanvasScaler;
class RGUINode;

/// A part of a view that is drawn with sorting orders of its own. It must leave its group before it is released.
class IRGUIOverrideOrder : public IOverrideOrder {
public:
    virtual RGUINode* GetRGUINode() const = 0;

    /// By default the node's.
    Handle<GameObject> GetTarget() const override;

    /// The node's.
    std::string GetOrderSharingName() const override;

    /// By default the nearest at or above the node, active or not.
    virtual RGUICanvasScaler* GetCanvasScalerInParent() const;

protected:
    ~IRGUIOverrideOrder() = default;
};

/// Groups those parts by the canvas of their view, and whenever a group changes hands out the orders above that
/// canvas's in the order of the hierarchy. Main thread only.
class RGUIOverrideOrderGroupMgr {
public:
    static RGUIOverrideOrderGroupMgr& Instance();

    void Initialize();
    void OnGameStop();
    void Update();

    /// Returns the group's canvas, or nothing for a member that has no canvas scaler above it.
    Handle<Canvas> AddToGroup(IRGUIOverrideOrder* member);

    // Both ignore null, and one that is in no group.
    void RemoveFromGroup(IRGUIOverrideOrder* member);
    void SetGroupCanvasDirty(IRGUIOverrideOrder* member);

    /// How many orders a view has, its canvas's own included. Values below 1 are ignored.
    void SetGroupCanvasOrderInterval(int value);
    int GetGroupCanvasOrderInterval() const { return groupCanvasOrderInterval; }

private:
    struct Group;

    void RefreshOrder(const Group& group);

    // Members stay with a group that has been dropped as invalid, until they find that out.
    OrderedMap<Handle<Canvas>, std::shared_ptr<Group>> overrideGroupSet;
    std::unordered_map<IRGUIOverrideOrder*, std::shared_ptr<Group>> overrideOrderDict;
    OverrideOrderNodeTree nodeTree;
    int groupCanvasOrderInterval = 60;
    ListenerId updateHandler = ListenerId::None;
};

}  // namespace Lightfoot
