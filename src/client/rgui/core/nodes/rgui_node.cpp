/*
 * Links nodes into their parents' child lists, hands a moved node its new parent's depth, canvas
 * and logic root, and stores the clip state that masks impose. The list edits here are all made by
 * Append and Unlink. A move relinks the node first and then takes over the parent's values; a new
 * logic root or a stored clip state may queue the node through RGUINodeTree::SetDirty.
 */
#include "client/rgui/core/nodes/rgui_node.h"

#include <array>

#include "base/log.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/nodes/rgui_node_tree_batcher.h"
#include "client/shell/webgl_bridge.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"

namespace Lightfoot {

using enum RGUINodeFlag;

bool RGUINode::IsOffUILogic() {
    return HasFlag(OffUILogic) || RGUINodeTree::TryOffUILogic(this);
}

// A node taken out by RemoveChildNodeInDestroy still has its parent set, so it is refused here as
// well.
void RGUINode::AddChildNode(RGUINode& child) {
    if (child.parent) {
        Log::Error("[RGUINode] AddChildNode失败: 请先从父节点中移除");
        return;
    }
    Append(child);
}

void RGUINode::RemoveChildNodeInDestroy(RGUINode& child) {
    if (child.parent != this) {
        Log::Error("[RGUINode] RemoveChildNode失败: 未在对应父节点下");
        return;
    }
    Unlink(child);
}

void RGUINode::ChangeParentNode(RGUINode& newParent) {
    if (&newParent == parent) {
        return;
    }
    // Unlink has to come first, since it reads the brother pointers that Append overwrites.
    if (parent) {
        parent->Unlink(*this);
    }
    newParent.Append(*this);
    UpdateNodeInParentPathChange();
}

void RGUINode::Append(RGUINode& child) {
    child.parent = this;
    child.prevBrother = lastChild;
    child.nextBrother = nullptr;
    child.isLinked = true;
    (lastChild ? lastChild->nextBrother : firstChild) = &child;
    lastChild = &child;
}

void RGUINode::Unlink(RGUINode& child) {
    // Clearing isLinked makes a second call do nothing, where stale neighbours would otherwise be
    // joined again. With A, B, C, removing B joins A to C, while B still points at both.
    if (std::exchange(child.isLinked, false)) {
        (child.prevBrother ? child.prevBrother->nextBrother : firstChild) = child.nextBrother;
        (child.nextBrother ? child.nextBrother->prevBrother : lastChild) = child.prevBrother;
    }
}

// Needs a parent. It writes to this node only, so in a moved subtree a parent has to be updated
// before its children.
void RGUINode::UpdateNodeInParentPathChange() {
    depth = parent->depth + 1;
    if (canvasNode != this && canvasNode != parent->canvasNode) {
        canvas = parent->canvas;
        canvasNode = parent->canvasNode;
        SetFlag(CanvasNodeChange);
    }
    if (logicRootNode == this || logicRootNode == parent->logicRootNode) {
        return;
    }
    logicRootNode = parent->logicRootNode;
    if (!RGUINodeTree::TryOffUILogic(this)) {
        // Dirty goes too, so that SetDirty meets a node that is not marked yet.
        ClearFlag(Dirty | OffUILogic);
        RGUINodeTree::SetDirty(this);
    }
}

void RGUINode::MarkLogicRootTransform() {
    logicRootNode = this;
    SetFlag(LogicRootTransfom);
}

void RGUINode::UnmarkLogicRootTransform() {
    logicRootNode = nullptr;
    ClearFlag(LogicRootTransfom);
}

void RGUINode::SetClipRect(bool useClipRect, bool validRect, const Rect& rect) {
    if (!KeepClipRect(useClipRect, validRect, rect)) {
        return;
    }
    // A mask in use with an invalid rectangle leaves nothing to show, so (true, false) culls the
    // node, whereas (false, false) only ends the clipping.
    SetFlag(RectMask2DCull, useClipRect && !validRect);
    if (canvasRenderer && validRect) {
        ClearFlag(IgnoreDirty);
        canvasRenderer->EnableRectClipping(rect);
    } else if (canvasRenderer) {
        canvasRenderer->DisableRectClipping();
        if (useClipRect) {
            canvasRenderer->SetCull(true);
        }
    }
    RGUINodeTree::SetDirty(this);
}

bool RGUINode::KeepClipRect(bool useClipRect, bool validRect, const Rect& rect) {
    if (comBlock && comBlock->KeepsOwnClipping()) {
        return false;
    }
    clipRect = rect;
    SetFlag(UseRectMas2DClipRect, useClipRect);
    SetFlag(RectMas2DVaildRect, validRect);
    return true;
}

bool RGUINode::IsOutOfRectClip() const {
    return HasFlag(UseRectMas2DClipRect) && !clipRect.Ordered().Overlaps(GetRootCanvasRect());
}

bool RGUINode::RaycastInParentMask(Vector2 point) const {
    return !HasFlag(UseRectMas2DClipRect) || clipRect.Contains(point);
}

Rect RGUINode::GetRootCanvasRect() const {
    if (!rectTransform) {
        return {};
    }
    std::array<Vector3, 4> corners = rectTransform->GetWorldCorners();
    if (canvas) {
        const Matrix4x4 toRoot = canvas->GetRootCanvas()->GetTransform()->GetWorldToLocalMatrix();
        for (Vector3& corner : corners) {
            corner = toRoot.MultiplyPoint3x4(corner);
        }
    }
    // Starting from zero would stretch the bounds to the origin. Rotation can put the extremes at
    // any corner: a square of side 2, turned by 45 degrees, gives about 2.83 by 2.83.
    Vector2 min = corners.front().XY();
    Vector2 max = min;
    for (const Vector3& corner : corners) {
        min = Vector2::Min(min, corner.XY());
        max = Vector2::Max(max, corner.XY());
    }
    return Rect::FromMinMax(min, max);
}

RGUINode* RGUINode::GetLinkEntityNode(int linkId) const {
    if (!awakeBathcher || !entity) {
        return nullptr;
    }
    // The subtree owns its own id and the linkChildrenCount ids after it: with linkId 10 and a
    // count of 3, ids 10 to 13 are inside, 9 and 14 outside.
    const bool isOutsideSubtree = linkId < entity->linkId || linkId > entity->linkId + linkChildrenCount;
    return awakeBathcher->GetLinkEntityNode(linkId, isOutsideSubtree);
}

Handle<GameObject> RGUINode::GetGameObject() const {
    const RGUIEntity* owner = entity.Get();
    return owner ? owner->GetGameObject() : nullptr;
}

std::string_view RGUINode::GetName() const {
    return entity ? std::string_view(entity->GetName()) : "None";
}

// Setting or clearing ForceActiveOff does not touch the object by itself; it takes effect at the
// next call here.
void RGUINode::SetGoActive(bool isActive) {
    if (const RGUIEntity* owner = entity.Get()) {
        owner->GetOwner().SetActive(isActive && !HasFlag(ForceActiveOff));
    }
}

void RGUINode::SetTransformParent(const Handle<Transform>& newParent, bool worldPositionStays) {
    transform->SetParent(newParent, worldPositionStays);
}

void RGUINode::OnRemoveScriptReference() {
    if (!WebGLBridge::RemoveScriptObject) {
        return;
    }
    // The cast to a void pointer yields the address of the complete object, whatever base class
    // the handle's type is.
    WebGLBridge::RemoveScriptObject(dynamic_cast<const void*>(GetGameObject().Get()));
    WebGLBridge::RemoveScriptObject(dynamic_cast<const void*>(transform.Get()));
    comBlock->OnRemoveScriptReference();
}

}  // namespace Lightfoot
