#pragma once

#include "base/handle.h"
#include "base/ordered_map.h"
#include "client/render/order/override_order.h"
#include "client/shell/timing/listener_list.h"

namespace Lightfoot {

/// Gathers the parts of the engine's interfaces that take sorting orders (3D models, effects, sub-canvases) by the
/// canvas of the nearest canvas scaler above them, and once a frame hands out the band above each changed canvas's
/// order in the order of the hierarchy. Main thread only.
class OverrideOrderGroupMgr {
public:
    static OverrideOrderGroupMgr& Instance();

    /// Orders the groups each frame from now on.
    void OnGameStartup();
    void OnGameStop();
    void Update();

    /// Returns the group's canvas, or none for a part that has no canvas scaler with a canvas above it.
    Handle<Canvas> AddToGroup(IOverrideOrder* element);

    // Both ignore a null canvas, and one without a group.
    void RemoveFromGroup(const Handle<Canvas>& groupCanvas, IOverrideOrder* element);
    void SetGroupCanvasDirty(const Handle<Canvas>& groupCanvas);

    /// How many orders a group has, its canvas's own included. Values below 1 are ignored.
    void SetGroupCanvasOrderInterval(int value);
    int GroupCanvasOrderInterval() const { return groupCanvasOrderInterval; }

    /// Kept for scripts; both ways of listing a group give the same orders.
    void SetIsUseNodeTreeOptimize(bool value) { isUseNodeTreeOptimize = value; }

    int GetGroupCount() const { return static_cast<int>(overrideOrderDic.size()); }
    int GetNodeCount() const { return nodeTree.GetNodeCount(); }

private:
    struct OverrideOrderGroupItem {
        Handle<Canvas> groupCanvas;
        int groupOverrideOrder = 0;
        OrderedSet<IOverrideOrder*> orderSet;
        bool isDirtry = true;
    };

    void RefreshGroup(OverrideOrderGroupItem& group);

    OrderedMap<Handle<Canvas>, OverrideOrderGroupItem> overrideOrderDic;
    int groupCanvasOrderInterval = 60;
    ListenerId updateHandler = ListenerId::None;
    OverrideOrderNodeTree nodeTree;
    bool isUseNodeTreeOptimize = true;
};

}  // namespace Lightfoot
