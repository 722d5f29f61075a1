#include "client/widgets/order/ui_override_order.h"

#include "client/widgets/order/override_order_group_mgr.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"

namespace Lightfoot {

Handle<GameObject> UIOverrideOrder::GetTarget() const {
    return GetGameObject();
}

void UIOverrideOrder::SetOverrideOrder(int order, int, int maxOrder, int& inc) {
    inc = 0;
    const Handle<Canvas> canvas = GetGameObject()->GetComponent<Canvas>();
    if (!canvas) {
        return;
    }
    if (!canvas->IsOverrideSorting() && lastMask) {
        // The graphics below let go of the mask above as their canvas begins to sort apart, in the rebuild that
        // comes before the clipping pass; joining again has the mask tell them its rectangle in that pass.
        lastMask->RemoveClippable(*this);
        lastMask->AddClippable(*this);
    }
    canvas->SetOverrideSorting(true);
    const int last = std::min(maxOrder, order + incOrder - 1);
    canvas->SetSortingOrder(forceOrder > 0 ? forceOrder : last + orderOffset);
    inc = last - order + 1;
}

void UIOverrideOrder::ResetRootCanvas() {
    OverrideOrderGroupMgr::Instance().RemoveFromGroup(groupCanvas, this);
    groupCanvas = OverrideOrderGroupMgr::Instance().AddToGroup(this);
}

void UIOverrideOrder::Start() {
    groupCanvas = OverrideOrderGroupMgr::Instance().AddToGroup(this);
}

void UIOverrideOrder::OnTransformParentChanged() {
    ResetRootCanvas();
    OverrideOrderGroupMgr::Instance().SetGroupCanvasDirty(groupCanvas);
    JoinMask();
}

void UIOverrideOrder::JoinMask() {
    if (!isSupportClip || !GetGameObject()->IsActiveInHierarchy()) {
        return;
    }
    // Its own canvas sorts apart, and so would keep the search from going up.
    const Handle<Transform> parent = GetTransform()->GetParent();
    const Handle<RectMask2D> onParent = parent ? parent->GetOwner().GetComponent<RectMask2D>() : nullptr;
    const Handle<RectMask2D> mask = onParent && onParent->IsActiveAndEnabled() ? onParent
                                    : parent                                   ? RectMask2D::FindAbove(*parent)
                                                                               : nullptr;
    if (mask == lastMask) {
        return;
    }
    if (lastMask) {
        lastMask->RemoveClippable(*this);
    }
    if (mask) {
        mask->AddClippable(*this);
    }
    lastMask = mask;
}

void UIOverrideOrder::LeaveMask() {
    SetClipRect({}, false);
    // Also once clipping has been switched off: the mask must not keep a part that goes.
    if (const Handle<RectMask2D> mask = std::exchange(lastMask, nullptr)) {
        mask->RemoveClippable(*this);
    }
}

void UIOverrideOrder::SetClipRect(const Rect& rect, bool valid) {
    if (!isSupportClip) {
        return;
    }
    clipRect = valid ? std::optional(rect) : std::nullopt;
    for (const Handle<Graphic>& graphic : GetGameObject()->GetComponentsInChildren<Graphic>()) {
        if (!graphic->maskable) {
            continue;
        }
        if (valid) {
            graphic->GetCanvasRenderer()->EnableRectClipping(rect);
        } else {
            graphic->GetCanvasRenderer()->DisableRectClipping();
        }
    }
}

Handle<RectTransform> UIOverrideOrder::GetClippableRect() const {
    return GetGameObject()->GetRectTransform();
}

void UIOverrideOrder::OnDestroy() {
    LeaveMask();
    OverrideOrderGroupMgr::Instance().RemoveFromGroup(std::exchange(groupCanvas, nullptr), this);
}

void UIOverrideOrder::Fields(FieldArchive& archive) {
    Behaviour::Fields(archive);
    archive.Value("isSupportClip", isSupportClip);
    archive.Value("incOrder", incOrder);
    archive.Value("orderOffset", orderOffset);
    archive.Value("forceOrder", forceOrder);
}

}  // namespace Lightfoot
