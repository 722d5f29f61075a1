/*
 * Keeps one group of parts for each canvas and reorders the changed groups in a frame listener.
 * Joining, leaving and SetGroupCanvasDirty only mark a group; the work waits for the next Update,
 * so many changes in one frame cost one refresh. The groups hold plain pointers to their parts, so
 * a part must call RemoveFromGroup before it goes away.
 */
#include "client/widgets/order/override_order_group_mgr.h"

#include "client/shell/timing/korbelt_scheduler.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/canvas_scaler.h"

namespace Lightfoot {

OverrideOrderGroupMgr& OverrideOrderGroupMgr::Instance() {
    // Never deleted, so it stays usable while other static objects are torn down at exit.
    static auto* instance = new OverrideOrderGroupMgr();
    return *instance;
}

void OverrideOrderGroupMgr::OnGameStartup() {
    // A second startup without a stop in between keeps the one listener, so Update is not run
    // twice a frame.
    if (updateHandler == ListenerId::None) {
        updateHandler = Korbelt::Scheduler::AddFrameListener([this] { Update(); });
    }
}

void OverrideOrderGroupMgr::OnGameStop() {
    nodeTree.Clear();
    overrideOrderDic.Clear();
    if (updateHandler != ListenerId::None) {
        // The id is reset along with the removal, which lets a later OnGameStartup register again.
        Korbelt::Scheduler::RemoveFrameListener(std::exchange(updateHandler, ListenerId::None));
    }
}

void OverrideOrderGroupMgr::Update() {
    for (auto& [canvas, group] : overrideOrderDic) {
        // A canvas order changed from outside is noticed here by comparing it with the one last
        // seen, so nobody has to report it.
        if (canvas && canvas->GetSortingOrder() != group.groupOverrideOrder) {
            group.groupOverrideOrder = canvas->GetSortingOrder();
            group.isDirtry = true;
        }
    }
    // A destroyed canvas takes its group along, and the groups after it are still ordered in this frame.
    overrideOrderDic.RemoveIf([](const auto& entry) { return !entry.first; });
    // Setting an order may make parts join or leave, so choose first and act afterwards.
    std::vector<Handle<Canvas>> dirty;
    for (const auto& [canvas, group] : overrideOrderDic) {
        if (group.isDirtry) {
            dirty.push_back(canvas);
        }
    }
    for (const Handle<Canvas>& canvas : dirty) {
        // Looked up again because refreshing an earlier group may have emptied this one and
        // removed it, or destroyed its canvas.
        if (OverrideOrderGroupItem* group = overrideOrderDic.Find(canvas); group && canvas) {
            // Cleared before the refresh, so a change made during the refresh marks the group
            // again for the next frame instead of being lost.
            group->isDirtry = false;
            RefreshGroup(*group);
        }
    }
}

// The two lists are static to reuse their memory. That relies on a single thread and on no refresh
// starting inside another.
void OverrideOrderGroupMgr::RefreshGroup(OverrideOrderGroupItem& group) {
    static std::vector<IOverrideOrder*> members;
    static std::vector<IOverrideOrder*> sorted;
    group.groupCanvas->SetOverrideSorting(true);
    // Works on a copy, as the set itself may change while the orders are handed out.
    members.assign(group.orderSet.begin(), group.orderSet.end());
    nodeTree.SortOrderSet(group.groupCanvas->GetTransform(), members, sorted);
    RefreshOverrideOrders(sorted, group.groupCanvas->GetSortingOrder(), groupCanvasOrderInterval);
}

Handle<Canvas> OverrideOrderGroupMgr::AddToGroup(IOverrideOrder* element) {
    const Handle<GameObject> target = element ? element->GetTarget() : nullptr;
    const Handle<CanvasScaler> scaler = target ? target->GetComponentInParent<CanvasScaler>(true) : nullptr;
    // Only the object of the nearest scaler is asked for a canvas. If it has none, the search does
    // not go on further up.
    const Handle<Canvas> canvas = scaler ? scaler->GetGameObject()->GetComponent<Canvas>() : nullptr;
    if (!canvas) {
        return {};
    }
    OverrideOrderGroupItem* group = overrideOrderDic.Find(canvas);
    if (!group) {
        // The present order is stored at once, so the next Update sees no false change; the new
        // group is dirty by default.
        group = &overrideOrderDic.Add(canvas, {.groupCanvas = canvas, .groupOverrideOrder = canvas->GetSortingOrder()});
    }
    group->orderSet.Add(element);
    group->isDirtry = true;
    return canvas;
}

void OverrideOrderGroupMgr::RemoveFromGroup(const Handle<Canvas>& groupCanvas, IOverrideOrder* element) {
    OverrideOrderGroupItem* group = element && groupCanvas ? overrideOrderDic.Find(groupCanvas) : nullptr;
    if (!group) {
        return;
    }
    group->orderSet.Remove(element);
    group->isDirtry = true;
    // An empty group is dropped, and `group` must not be used after that.
    if (group->orderSet.size() == 0) {
        overrideOrderDic.Remove(groupCanvas);
    }
}

void OverrideOrderGroupMgr::SetGroupCanvasDirty(const Handle<Canvas>& groupCanvas) {
    if (OverrideOrderGroupItem* group = groupCanvas ? overrideOrderDic.Find(groupCanvas) : nullptr) {
        group->isDirtry = true;
    }
}

void OverrideOrderGroupMgr::SetGroupCanvasOrderInterval(int value) {
    if (value > 0) {
        // Sorting orders have 16 bits, so no wider band is of use, and sums with it cannot overflow.
        groupCanvasOrderInterval = std::min<int>(value, UINT16_MAX + 1);
    }
}

}  // namespace Lightfoot
