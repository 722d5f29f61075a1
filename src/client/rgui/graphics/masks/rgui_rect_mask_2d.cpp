/*
 * Works out one clip rectangle per mask and pushes it down the node tree. OnRender notes changes
 * of parents or canvas and then clips; while the mask is enabled, the runner list calls
 * PerformClipping as well. The rectangle is the mask's own, less its padding, cut by the active
 * masks above it, and it is handed on only when something differs from the last pass.
 */
#include "client/rgui/graphics/masks/rgui_rect_mask_2d.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/masks/clipping.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, RectMask2DItem& item) {
    archive.Indexed("padding", item.padding, kAsInt32);
}

void RGUIRectMask2D::PerformClipping() {
    if (!node->rectTransform) {
        return;
    }
    if (std::exchange(needRecalcClipRects, false)) {
        CollectClippers();
    }
    const std::optional<Rect> found = FindCullAndClipWorldRect();
    const bool isValid = found && found->Overlaps(GetRootCanvasRect().Ordered());
    const Rect rect = isValid ? *found : Rect{};
    // The node's own record is compared too, because a mask further up may have overwritten it
    // through SetNodeClipRect since the last pass.
    const bool isHandedDown = node->HasFlag(RGUINodeFlag::UseRectMas2DClipRect) && rect == node->clipRect;
    if (isValid == validRect && rect == clipRect && isHandedDown) {
        return;
    }
    validRect = isValid;
    clipRect = rect;
    node->KeepClipRect(true, isValid, rect);
    SetNodeClipRect(node->firstChild, isValid, rect);
}

void RGUIRectMask2D::CollectClippers() {
    std::vector<RGUICom*> coms;
    node->GetComsInParentNodes(ComType::RectMask2D, coms, {.includeSelf = true});
    clippers.clear();
    for (RGUICom* com : coms) {
        clippers.emplace_back(ComAs<RGUIRectMask2D>(com));
    }
}

std::optional<Rect> RGUIRectMask2D::FindCullAndClipWorldRect() {
    if (clippers.empty() || !IsActiveAndEnabled()) {
        return std::nullopt;
    }
    std::optional<Rect> rect = InsetRect(GetCanvasRect(), padding);
    // Disabled masks are skipped here and not when collecting, so switching one needs no new
    // collection. The list includes this mask, which changes nothing. Spans of 0 to 100 and 50 to
    // 150 leave 50 to 100.
    for (const Ref<RGUIRectMask2D>& clipper : clippers) {
        if (rect && clipper && clipper->IsActiveAndEnabled()) {
            rect = IntersectRects(*rect, InsetRect(clipper->GetCanvasRect(), clipper->padding));
        }
    }
    return rect;
}

void RGUIRectMask2D::SetNodeClipRect(RGUINode* first, bool isValid, const Rect& rect) {
    for (RGUINode* sibling = first; sibling; sibling = sibling->nextBrother) {
        if (sibling->IsInValid()) {
            continue;
        }
        const auto* inner = ComAs<RGUIRectMask2D>(sibling->GetCom(ComType::RectMask2D));
        // A mask further down narrows the rectangle for its own subtree: 0 to 100 handed to a mask
        // at 40 to 160 goes on as 40 to 100.
        const Rect narrowed = inner ? IntersectRects(rect, inner->clipRect).value_or(rect) : rect;
        sibling->SetClipRect(true, isValid, narrowed);
        SetNodeClipRect(sibling->firstChild, isValid, narrowed);
    }
}

Handle<Canvas> RGUIRectMask2D::GetCanvas() {
    // The walk runs only while nothing is cached. The nearest canvas is taken as it is; each one
    // further out must be enabled, and the first that is not ends the walk.
    const RGUINode* canvasNode = cacheCanvas ? nullptr : node->canvasNode;
    while (canvasNode) {
        cacheCanvas = canvasNode->canvas;
        const RGUINode* outer = canvasNode->parent ? canvasNode->parent->canvasNode : nullptr;
        canvasNode = outer && outer->activeState == ActiveState::Enable ? outer : nullptr;
    }
    return cacheCanvas;
}

Rect RGUIRectMask2D::GetCanvasRect() {
    const Handle<Canvas> canvas = GetCanvas();
    return canvas && node->rectTransform ? GetRectInSpaceOf(*node->rectTransform, *canvas->GetTransform()) : Rect{};
}

Rect RGUIRectMask2D::GetRootCanvasRect() const {
    return node->GetRootCanvasRect();
}

bool RGUIRectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) {
    // Without a rectangle the mask blocks no pointer. Only its own padded rectangle is tested, not
    // the intersection with the masks above.
    return !node->rectTransform ||
           PaddedRectContainsScreenPoint(*node->rectTransform, padding, screenPoint, eventCamera);
}

void RGUIRectMask2D::ReadInPool(int index) {
    padding = GetItem<RectMask2DItem>(index).padding;
}

void RGUIRectMask2D::OnEnableInNodeTree() {
    RGUIRunners::AddPostRenderCanvasesUpdate(this);
}

void RGUIRectMask2D::OnDisableInNodeTree() {
    RGUIRunners::RemovePostRenderCanvasesUpdate(this);
}

void RGUIRectMask2D::OnRender() {
    // Or-ed in, so that a request made while the mask is inactive waits until PerformClipping
    // collects again.
    needRecalcClipRects |= node->HasFlag(RGUINodeFlag::ParentTransformPathChange);
    if (node->HasFlag(RGUINodeFlag::CanvasNodeChange)) {
        // Dropped before clipping, so that this pass already measures against the new canvas.
        cacheCanvas = nullptr;
    }
    if (IsActiveAndEnabled()) {
        PerformClipping();
    }
}

}  // namespace Lightfoot
