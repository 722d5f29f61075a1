#pragma once

#include "base/service_states.h"
#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {

/// Owns the nodes. It makes them for engine objects, follows what the engine does to those, runs the layout and render
/// passes over the dirty ones just before canvases are drawn, and destroys and releases them. Main thread only.
class RGUINodeTree {
    /// What one run keeps; the stop sets it back. The passes and the destructions keep theirs beside their code.
    struct State {
        bool isInitialized = false;
        bool donotResetVellumComponent = false;
        int totalNodeCount = 0;
        int waitReleaseNodeCount = 0;
        /// Above 0 while a destroyed object is being moved out of the way, which its nodes do not follow.
        int isInDstroyNodeIntoPoolStateCount = 0;
        int nodeIncId = 0;

        bool operator==(const State&) const = default;
    };

    static State state;
    static const Base::ServiceStates::Entry stateEntry;

public:
    LIGHTFOOT_MEMBER_ENUM(UpdateState, int, None, CalcDirtying, CalcDepthing, CalcLayouting, ControlLayouting,
                          Rendering);

    /// While set, wrappers without a record leave their engine components as they find them.
    static const bool& donotResetVellumComponent;
    static void SetDonotResetVellumComponent(bool isOn);

    /// The node records ever made, which serve every run, since a start takes back what the last stop left.
    /// 0 while stopped.
    static const int& totalNodeCount;

    /// Counted from the last start.
    static const int& waitReleaseNodeCount;

    /// Also takes back, without calling them, the nodes and components that the last stop left behind.
    static void Initialize();

    /// Disables and destroys every node, but releases none and leaves the objects alone.
    static void OnGameStop();

    /// Releases destroyed nodes within the frame's budget.
    static void Update();

    /// Makes nodes for an existing object and all beneath it, and runs their creation at once.
    static RGUINode* CreateNodes(const Handle<GameObject>& object);

    /// Adds a node to a creation, and unless isInNodeCreater those of the descendants. An object that has a node
    /// keeps it. The object's entity is looked up, or added, unless it is given alive.
    static RGUINode* CreateNode(Transform& transform, RGUINode& parent, RGUINodeTreeBatcher& batcher,
                                bool isInNodeCreater, RGUIEntity* knownEntity = nullptr);

    /// Null for an object that has no node, or whose node has been destroyed.
    static RGUINode* GetNodeInGo(const Handle<GameObject>& object);

    /// The node of the transform's object, or else the shared root.
    static RGUINode& GetNodeOrRoot(const Handle<Transform>& transform);
    static int GetPoolNodeCount();
    /// Those taken from the pool and not given back, in every tree.
    static int GetLiveNodeCount();

    // From here on a null node is ignored.

    /// Queues the node for this frame's passes, or for the next frame's once these have begun.
    static void SetDirty(RGUINode* node);

    /// Queues the unbroken chain of layout groups above a node whose changes can move it.
    static void MarkParentLayoutDirty(RGUINode* node);

    /// For components, when something that layout depends on has changed.
    static void OnLayoutChange(RGUINode* node);

    static void OnEntityEnable(RGUINode* node);
    static void OnEntityDisable(RGUINode* node);
    static void OnEntityTransformParentChanged(RGUINode* node);
    static void OnRectTransformDimensionsChange(RGUINode* node);
    static void OnCanvasHierarchyChanged(RGUINode* node);

    /// When the node's logic root is off, switches the node off until the root resumes, and returns true.
    static bool TryOffUILogic(RGUINode* node);
    static void SetIsOffLoigcInLogicRoot(const Handle<GameObject>& logicRootGo, bool isOffUILogic);

    /// Lays out the dirty nodes of the object's subtree now. They stay dirty.
    static void ForceRebuildLayoutImmediate(const Handle<GameObject>& object);
    static void OnWillRenderCanvases();
    static UpdateState GetUpdateState();

    /// Switches the object off now, and destroys its subtree's nodes at the next flush. False when it has no live node.
    static bool DestroyNodes(const Handle<GameObject>& object);

    /// The flush. Destructions asked for meanwhile wait for the next.
    static void UpdateDestroyNodes();

    /// Queues a destroyed node for release.
    static void OnDestroyNodeGo(RGUINode& node);

    /// Gives the object, the components and the node back to their pools now.
    static void ReleaseNode(RGUINode& node);

private:
    static void RecycleNode(RGUINode& node);
    static void ForgetLogicRoot(const RGUINode& root);
    static void ResetPasses();
    static void ResetDestruction();
    static RGUINode* AcquireNode();
    static void FillNodePool();
    static RGUINode& TakeNode(RGUINode& parent);
};

}  // namespace Lightfoot
