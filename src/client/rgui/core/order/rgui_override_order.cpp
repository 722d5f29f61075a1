/*
 * Gives a node's canvas a sorting order within its view's group and notices when that order has
 * gone stale. Enabling joins the group through RGUIOverrideOrderGroupMgr, and the order arrives
 * later through SetOverrideOrder. A timed check in OnUpdate and a moved parent path in OnRender
 * both lead to Rejoin, which makes the manager hand out orders again. Disabling and destroying
 * leave the group.
 */
#include "client/rgui/core/order/rgui_override_order.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/shell/timing/srp_time.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {
namespace {

constexpr float kCheckSeconds = 0.7f;

/// Orders have 16 bits. Holding what a file says to that keeps the sums in range.
int ToOrder(int32_t value) {
    // For example, 40000 becomes 32767.
    return Clamp(value, INT16_MIN, INT16_MAX);
}

}  // namespace

// The calls are in wire order, which differs from the order in the struct, so moving one changes
// how stored records are read.
void Fields(RGUIArchive& archive, RGUIOverrideOrderItem& item) {
    archive.Value("incOrder", item.incOrder);
    archive.Value("orderOffset", item.orderOffset);
    archive.Value("forceOrder", item.forceOrder);
    archive.Value("isSupportClip", item.isSupportClip);
}

void RGUIOverrideOrder::SetOverrideOrder(int order, int /*orderInterval*/, int maxOrder, int& incOrder) {
    incOrder = 0;
    if (!node->canvas) {
        return;
    }
    // With order 101, incOrder 3 and maxOrder 159 the last is 103 and 3 are reported as taken.
    // With maxOrder 102 it is cut to 102 and 2 are reported. The offset and a forced order do not
    // change that number.
    const int last = std::min(maxOrder, order + settings.incOrder - 1);
    node->canvas->SetOverrideSorting(true);
    node->canvas->SetSortingOrder(settings.forceOrder > 0 ? settings.forceOrder : last + settings.orderOffset);
    incOrder = last - order + 1;
}

void RGUIOverrideOrder::ReadInPool(int index) {
    settings = GetItem<RGUIOverrideOrderItem>(index);
    settings.incOrder = ToOrder(settings.incOrder);
    settings.orderOffset = ToOrder(settings.orderOffset);
}

void RGUIOverrideOrder::OnEnableInNodeTree() {
    Rejoin();
    RGUIRunners::AddUpdate(this);
}

void RGUIOverrideOrder::OnDisableInNodeTree() {
    Leave();
    RGUIRunners::RemoveUpdate(this);
}

void RGUIOverrideOrder::OnUpdate() {
    if (SRPTime::GetFrameTime() - lastCheckTime < kCheckSeconds) {
        return;
    }
    lastCheckTime = SRPTime::GetFrameTime();
    // The canvas must be tested first, since IsSortingOrderError uses it unchecked.
    if (node->canvas && IsSortingOrderError()) {
        Rejoin();
    }
}

void RGUIOverrideOrder::OnRender() {
    if (IsActiveAndEnabled() && node->HasFlag(RGUINodeFlag::ParentTransformPathChange)) {
        Rejoin();
    }
}

bool RGUIOverrideOrder::IsSortingOrderError() const {
    // Having no group counts as an error too, so a member that found no canvas scaler tries again
    // at each check.
    if (!groupCanvas || node->canvas->GetRootCanvas() != groupCanvas) {
        return true;
    }
    // With the group's canvas at 100, an offset of 2 and this canvas at 105, the place is 3, which
    // fits an interval of 60. At 165 it is 63 and does not. A forced order is exempt from this
    // test, but not from the one above.
    const int place = node->canvas->GetSortingOrder() - settings.orderOffset - groupCanvas->GetSortingOrder();
    const bool isInWindow = place >= 0 && place < RGUIOverrideOrderGroupMgr::Instance().GetGroupCanvasOrderInterval();
    return settings.forceOrder <= 0 && !isInWindow;
}

void RGUIOverrideOrder::Leave() {
    RGUIOverrideOrderGroupMgr::Instance().RemoveFromGroup(this);
    groupCanvas = {};
}

void RGUIOverrideOrder::Rejoin() {
    // Leaving comes first because AddToGroup keeps a registered member in its old group and would
    // not look for a new canvas.
    Leave();
    groupCanvas = RGUIOverrideOrderGroupMgr::Instance().AddToGroup(this);
}

}  // namespace Lightfoot
