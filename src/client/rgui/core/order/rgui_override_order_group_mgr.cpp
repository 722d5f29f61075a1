/*
 * Collects members by the canvas of their nearest canvas scaler and hands out their sorting orders
 * from that canvas's order upwards. Joining and leaving only edit the lists and mark the group
 * dirty. The work waits for Update, which runs as a frame listener between Initialize and
 * OnGameStop, so several changes between two updates cost one refresh. One map finds a group by
 * canvas and the other by member, and both share ownership of it.
 */
#include "client/rgui/core/order/rgui_override_order_group_mgr.h"

#include <algorithm>

#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/shell/timing/korbelt_scheduler.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {
Handle<GameObject> IRGUIOverrideOrder::GetTarget() const {
    const RGUINode* node = GetRGUINode();
    return node ? node->GetGameObject() : nullptr;
}

std::string IRGUIOverrideOrder::GetOrderSharingName() const {
    const RGUINode* node = GetRGUINode();
    return node ? std::string(node->GetName()) : std::string();
}

RGUICanvasScaler* IRGUIOverrideOrder::GetCanvasScalerInParent() const {
    const RGUINode* node = GetRGUINode();
    return node ? ComAs<RGUICanvasScaler>(
                      node->GetComInParentNodes(ComType::CanvasScaler, {.includeSelf = true, .includeInactive = true}))
                : nullptr;
}

// The member pointers do not own anything. groupOverrideOrder is the canvas's order at the last
// refresh, and Update compares it with the current one to see that the canvas has moved.
struct RGUIOverrideOrderGroupMgr::Group {
    bool IsValid() const { return groupCanvas && node && node->entity; }

    Handle<Canvas> groupCanvas;
    Ref<RGUINode> node;
    int groupOverrideOrder = 0;
    std::vector<IRGUIOverrideOrder*> members = {};
    bool isDirty = true;
};

RGUIOverrideOrderGroupMgr& RGUIOverrideOrderGroupMgr::Instance() {
    // Never deleted, so no destructor runs at exit. OnGameStop empties it instead.
    static auto* instance = new RGUIOverrideOrderGroupMgr();
    return *instance;
}

void RGUIOverrideOrderGroupMgr::Initialize() {
    updateHandler = Korbelt::Scheduler::AddFrameListener([this] { Update(); });
}

void RGUIOverrideOrderGroupMgr::OnGameStop() {
    overrideGroupSet.Clear();
    overrideOrderDict.clear();
    nodeTree.Clear();
    Korbelt::Scheduler::RemoveFrameListener(std::exchange(updateHandler, {}));
}

void RGUIOverrideOrderGroupMgr::Update() {
    // Setting an order can make a member join or leave, so choose first and act afterwards.
    std::vector<std::shared_ptr<Group>> changed;
    for (const auto& [canvas, group] : overrideGroupSet) {
        // The validity test must stay first, because the last test uses the canvas.
        if (!group->IsValid() || group->isDirty || canvas->GetSortingOrder() != group->groupOverrideOrder) {
            changed.push_back(group);
        }
    }
    for (const std::shared_ptr<Group>& group : changed) {
        // Tested again, since handing out orders to an earlier group may have changed this one.
        // The shared pointers in the list keep a group alive even if its last member leaves
        // meanwhile.
        if (!group->IsValid()) {
            overrideGroupSet.Remove(group->groupCanvas);
            continue;
        }
        // Cleared before the refresh, so that a member joining or leaving during it marks the
        // group again for the next update.
        group->isDirty = false;
        group->groupCanvas->SetOverrideSorting(true);
        group->groupOverrideOrder = group->groupCanvas->GetSortingOrder();
        RefreshOrder(*group);
    }
}

Handle<Canvas> RGUIOverrideOrderGroupMgr::AddToGroup(IRGUIOverrideOrder* member) {
    // A known member stays in its group even if it now lies under another canvas. One that has
    // moved must be removed first.
    if (const auto found = overrideOrderDict.find(member); found != overrideOrderDict.end()) {
        found->second->isDirty = true;
        return found->second->groupCanvas;
    }
    const RGUICanvasScaler* scaler = member->GetCanvasScalerInParent();
    const Handle<Canvas> canvas = scaler ? scaler->GetCanvas() : nullptr;
    if (!canvas) {
        return {};
    }
    // For a new canvas this inserts an empty pointer, and being a reference it lets the assignment
    // below fill the map.
    std::shared_ptr<Group>& group = overrideGroupSet[canvas];
    // Canvases are pooled, so a group may be left from the canvas's last view.
    if (!group || !group->IsValid()) {
        group = std::make_shared<Group>(Group{.groupCanvas = canvas, .node = scaler->node});
    }
    group->isDirty = true;
    group->members.push_back(member);
    overrideOrderDict[member] = group;
    return canvas;
}

void RGUIOverrideOrderGroupMgr::RemoveFromGroup(IRGUIOverrideOrder* member) {
    // The extracted entry still holds its shared pointer, so the group lives to the end of this
    // method even when nothing else refers to it.
    const auto entry = overrideOrderDict.extract(member);
    if (!entry) {
        return;
    }
    const std::shared_ptr<Group>& group = entry.mapped();
    std::erase(group->members, member);
    group->isDirty = true;
    // The canvas may by now belong to a newer group, which must not be removed along with this old
    // one.
    if (group->members.empty() && overrideGroupSet.GetOr(group->groupCanvas) == group) {
        overrideGroupSet.Remove(group->groupCanvas);
    }
}

void RGUIOverrideOrderGroupMgr::SetGroupCanvasDirty(IRGUIOverrideOrder* member) {
    if (const auto found = overrideOrderDict.find(member); found != overrideOrderDict.end()) {
        found->second->isDirty = true;
    }
}

// For example, 0 changes nothing and 100000 becomes 65536. Groups are not marked dirty, so each
// uses the new value from its next refresh.
void RGUIOverrideOrderGroupMgr::SetGroupCanvasOrderInterval(int value) {
    if (value >= 1) {
        // Sorting orders have 16 bits, so no wider window is of use, and sums with it cannot overflow.
        groupCanvasOrderInterval = std::min<int>(value, UINT16_MAX + 1);
    }
}

void RGUIOverrideOrderGroupMgr::RefreshOrder(const Group& group) {
    // Kept between calls to reuse their memory, so a refresh must not start within another.
    // Members that join or leave meanwhile only mark their group, and this copy of the list stays
    // unchanged.
    static std::vector<IOverrideOrder*> members;
    static std::vector<IOverrideOrder*> sorted;
    members.assign(group.members.begin(), group.members.end());
    nodeTree.SortOrderSet(group.groupCanvas->GetTransform(), members, sorted);
    RefreshOverrideOrders(sorted, group.groupOverrideOrder, groupCanvasOrderInterval);
}

}  // namespace Lightfoot
