#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/rgui/core/components/rgui_com_block.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "engine/scene/rect_transform.h"

namespace Vellum {
class Canvas;
class CanvasRenderer;
}  // namespace Vellum

namespace Lightfoot {

class RGUINodeTreeBatcher;

LIGHTFOOT_FLAGS(RGUINodeFlag, int, None = 0, Dirty = 0x1, Awake = 0x2, ParentTransformPathChange = 0x4,
                ParentNodeChange = 0x8, CanvasNodeChange = 0x10, ActiveStateChange = 0x20,
                RectTransformDimensionsChange = 0x40, LayoutChange = 0x80, UseRectMas2DClipRect = 0x100,
                RectMas2DVaildRect = 0x200, RectMask2DCull = 0x400, Gray = 0x800, ForceActiveOff = 0x1000,
                WaitDestroyGo = 0x2000, WaitDestroyGoRoot = 0x4000, WaitRelease = 0x8000, OffUILogic = 0x10000,
                IgnoreDirty = 0x20000, LogicRootTransfom = 0x40000, ForceLayoutElement = 0x80000,
                ResumeUILogic = 0x100000, AwakeAndWaitEnable = 0x200000, LayoutGroupChild = 0x400000);

/// How far a search for components upwards reaches.
struct ParentComSearch {
    bool includeSelf = false;
    bool includeInactive = false;
};

/// How far a search for components downwards reaches. Without isRecursion it looks at the direct children only.
struct ChildComSearch {
    bool includeSelf = false;
    bool includeInactive = false;
    bool isRecursion = false;
};

/// RGUI's record of one engine object: its place in the hierarchy, its state and its components.
///
/// Nodes are pooled. A pointer to one never dangles, but a released node is cleared and later serves another object, so
/// whatever may outlive it holds a Ref, or its nodeId.
class RGUINode : public Pooled {
public:
    static constexpr Rect kUnclipped{-10000.0f, -10000.0f, 20000.0f, 20000.0f};

    /// The parent of every node whose object has no parent with a node. It has no object and no components.
    static inline RGUINode* rootNode = nullptr;

    // Provided, so that the arena's rebuild at each release sets the fields one by one from their initialisers below,
    // each of which has one, instead of first clearing the whole record with a string store, which costs more than
    // the rest of the release.
    RGUINode() {}

    /// Whether any of the flags is set.
    bool HasFlag(RGUINodeFlag flags) const { return HasAny(flag, flags); }
    void SetFlag(RGUINodeFlag flags, bool isOn = true) { SetFlags(flag, flags, isOn); }
    void ClearFlag(RGUINodeFlag flags) { flag &= ~flags; }

    /// Enabled, or awoken by a creation that is about to enable it.
    bool IsActive() const {
        return activeState == ActiveState::Enable ||
               (activeState == ActiveState::Awake && HasFlag(RGUINodeFlag::AwakeAndWaitEnable));
    }
    bool IsDestroy() const { return activeState == ActiveState::Destroy; }
    bool IsDie() const { return HasFlag(RGUINodeFlag::WaitDestroyGo) || IsDestroy(); }
    bool IsInValid() const { return IsDie() || activeState == ActiveState::None; }
    bool IsOffUILogic();

    /// Whether the node still serves the object that it served under that id.
    bool IsNodeValid(int id) const { return id >= 1 && entity && id == nodeId; }
    bool IsExistsChildNode() const { return firstChild != nullptr; }

    // The child list is in the order of attachment, which need not be the engine's.
    void AddChildNode(RGUINode& child);

    /// The child keeps its parent and its neighbours. One that is already unlinked is left alone.
    void RemoveChildNodeInDestroy(RGUINode& child);
    void ChangeParentNode(RGUINode& newParent);

    /// Takes depth, canvas and logic root from the parent.
    void UpdateNodeInParentPathChange();
    void MarkLogicRootTransform();
    void UnmarkLogicRootTransform();
    void SetForceActiveOff(bool value) { SetFlag(RGUINodeFlag::ForceActiveOff, value); }

    /// Both do nothing to a node whose graphic is not maskable. KeepClipRect only stores the state, and says
    /// whether it did.
    void SetClipRect(bool useClipRect, bool validRect, const Rect& rect);
    bool KeepClipRect(bool useClipRect, bool validRect, const Rect& rect);
    bool IsOutOfRectClip() const;
    bool RaycastInParentMask(Vector2 point) const;

    /// The bounds of the node's rectangle in the space of its root canvas.
    Rect GetRootCanvasRect() const;

    /// Null also for the shared root and for a released node.
    RGUICom* GetCom(ComType type) const { return comBlock ? comBlock->GetCom(type) : nullptr; }

    // The searches pass over invalid nodes; one that goes upwards ends at the first. Those with a list append to it.
    RGUICom* GetComInParentNodes(ComType type, ParentComSearch search) const;
    void GetComsInParentNodes(ComType type, std::vector<RGUICom*>& coms, ParentComSearch search) const;
    RGUICom* GetComInChildrenNodes(ComType type, ChildComSearch search) const;
    void GetComsInChildrenNodes(ComType type, std::vector<RGUICom*>& coms, ChildComSearch search) const;
    void GetRenderersInChildrenNodes(std::vector<Handle<Renderer>>& renderers, bool includeSelf,
                                     bool includeInactive) const;
    Handle<Renderer> GetRenderer() const;

    /// The number of masks between the node and its canvas.
    int GetStencilDepth() const;

    /// Replaces the list by the valid children in the engine's order.
    void GetOrderlyNodeList(std::vector<RGUINode*>& nodes) const;
    RGUINode* FindChildNodeByName(std::string_view name, bool isRecursion) const;
    RGUINode* FindChildNodeByPath(std::string_view path) const;

    /// A node of the same template instance. Null once the node's creation has ended.
    RGUINode* GetLinkEntityNode(int linkId) const;

    template <std::integral Id>
    std::vector<RGUINode*> GetLinkEntityNodes(const std::vector<Id>& linkIds) const {
        std::vector<RGUINode*> nodes;
        nodes.reserve(linkIds.size());
        for (const Id linkId : linkIds) {
            nodes.push_back(GetLinkEntityNode(linkId));
        }
        return nodes;
    }

    /// The rect transform of a linked node, if there is one.
    Handle<RectTransform> GetLinkRect(int linkId) const {
        const RGUINode* linked = GetLinkEntityNode(linkId);
        return linked ? linked->rectTransform : nullptr;
    }

    Handle<Transform> GetLinkTransform(int linkId) const {
        const RGUINode* linked = GetLinkEntityNode(linkId);
        return linked ? linked->transform : nullptr;
    }

    /// The component of that type on a linked node, or null.
    template <class T>
    T* GetLinkCom(int linkId, ComType type) const {
        const RGUINode* linked = GetLinkEntityNode(linkId);
        return linked ? ComAs<T>(linked->GetCom(type)) : nullptr;
    }

    /// Empty for the shared root, a released node, and one whose object the engine has destroyed.
    Handle<GameObject> GetGameObject() const;

    /// The object's name, or "None".
    std::string_view GetName() const;

    /// The object stays inactive while ForceActiveOff is set.
    void SetGoActive(bool isActive);
    void SetTransformParent(const Handle<Transform>& newParent, bool worldPositionStays);
    int GetTransformChildCount() const { return transform->GetChildCount(); }
    void SetTransformSiblingIndex(int index) { transform->SetSiblingIndex(index); }

    // The engine's own searches, for the types that wrap its components.
    Handle<Component> GetComponentInParent(ComType type, bool includeInactive) const;
    Handle<Component> GetComponentInChildren(ComType type, bool includeInactive) const;
    std::vector<Handle<Component>> GetComponentsInChildren(ComType type, bool includeInactive) const;

    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive) const {
        return GetGameObject()->GetComponentsInChildren<T>(includeInactive);
    }

    /// Ends the scripts' references to the object, its transform and its components.
    void OnRemoveScriptReference();

    int nodeId = 0;  ///< Counted from 1 at each start; 0 in the pool.
    int runId = 0;   ///< Tells the nodes of this run from those that an earlier one left behind.
    int depth = 0;
    ActiveState activeState = ActiveState::None;
    RGUINodeFlag flag = RGUINodeFlag::None;
    int linkChildrenCount = 0;  ///< The descendants that have link ids.
    uint32_t lastPassId = 0;    ///< Keeps a node that was queued twice from being visited twice.

    // Read by every pass of a batch, so they sit with the state and the flags.
    Handle<RGUIEntity> entity;
    RGUIComBlock* comBlock = nullptr;
    RGUINodeTreeBatcher* awakeBathcher = nullptr;
    RGUINodeTreeBatcher* destoryBatcher = nullptr;

    RGUINode* parent = nullptr;
    RGUINode* firstChild = nullptr;
    RGUINode* lastChild = nullptr;
    RGUINode* prevBrother = nullptr;
    RGUINode* nextBrother = nullptr;

    // The nearest of each, this node included.
    RGUINode* canvasNode = nullptr;
    RGUINode* logicRootNode = nullptr;

    Handle<Transform> transform;

    // Only of an object with a rect transform.
    Handle<RectTransform> rectTransform;
    Handle<CanvasRenderer> canvasRenderer;
    Handle<Canvas> canvas;

    /// In the space of the root canvas.
    Rect clipRect = kUnclipped;

private:
    void Append(RGUINode& child);
    void Unlink(RGUINode& child);

    bool isLinked = false;
};

}  // namespace Lightfoot
