/*
 * Joins the override-order group above its object on Start, changes groups when its parent
 * changes, and leaves on destruction. In between, the group manager calls SetOverrideOrder, which
 * sets the object's canvas and reports through `inc` how many orders were used up.
 */
#include "client/widgets/order/ui_override_order.h"

#include "client/widgets/order/override_order_group_mgr.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {

Handle<GameObject> UIOverrideOrder::GetTarget() const {
    return GetGameObject();
}

void UIOverrideOrder::SetOverrideOrder(int order, int, int maxOrder, int& inc) {
    // Without a canvas the part uses no orders, so the next one can start at the same place.
    inc = 0;
    const Handle<Canvas> canvas = GetGameObject()->GetComponent<Canvas>();
    if (!canvas) {
        return;
    }
    canvas->SetOverrideSorting(true);
    // The canvas takes the last order of its share. With order 101, incOrder 3 and maxOrder 159 it
    // gets 103 and inc is 3; with maxOrder 102 it gets 102 and inc is 2. A forced order changes
    // the canvas but not the count.
    const int last = std::min(maxOrder, order + incOrder - 1);
    canvas->SetSortingOrder(forceOrder > 0 ? forceOrder : last + orderOffset);
    inc = last - order + 1;
}

void UIOverrideOrder::ResetRootCanvas() {
    // Leaving comes first, while `groupCanvas` still names the old group; otherwise that group
    // would keep a pointer to this part.
    OverrideOrderGroupMgr::Instance().RemoveFromGroup(groupCanvas, this);
    groupCanvas = OverrideOrderGroupMgr::Instance().AddToGroup(this);
}

void UIOverrideOrder::Start() {
    groupCanvas = OverrideOrderGroupMgr::Instance().AddToGroup(this);
}

void UIOverrideOrder::OnTransformParentChanged() {
    ResetRootCanvas();
    OverrideOrderGroupMgr::Instance().SetGroupCanvasDirty(groupCanvas);
}

void UIOverrideOrder::OnDestroy() {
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
