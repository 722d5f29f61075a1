#include "client/rgui/core/order/rgui_override_order_group_mgr.h"

#include <algorithm>
#include <map>

#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/shell/timing/korbelt_scheduler.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {
namespace {

/// The sibling indices on the way down from the root, which compare as a depth-first walk meets them. Empty for what
/// does not lie beneath the root.
std::vector<int> FindPlace(const Handle<GameObject>& target, const Handle<Transform>& root) {
    std::vector<int> place;
    for (Handle<Transform> step = target ? target->GetTransform() : nullptr; step != root; step = step->GetParent()) {
        if (!step) {
            return {};
        }
        place.push_back(step->GetSiblingIndex());
    }
    std::ranges::reverse(place);
    return place;
}

/// Of two members on one object, the later counts.
std::map<std::vector<int>, IRGUIOverrideOrder*> SortByHierarchy(std::span<IRGUIOverrideOrder* const> members,
                                                                const Handle<Transform>& root) {
    std::map<std::vector<int>, IRGUIOverrideOrder*> sorted;
    for (IRGUIOverrideOrder* member : members) {
        if (std::vector<int> place = FindPlace(member->GetTarget(), root); !place.empty()) {
            sorted[std::move(place)] = member;
        }
    }
    return sorted;
}

}  // namespace

Handle<GameObject> IRGUIOverrideOrder::GetTarget() const {
    const RGUINode* node = GetRGUINode();
    return node ? node->GetGameObject() : nullptr;
}

RGUICanvasScaler* IRGUIOverrideOrder::GetCanvasScalerInParent() const {
    const RGUINode* node = GetRGUINode();
    return node ? ComAs<RGUICanvasScaler>(node->GetComInParentNodes(ComType::CanvasScaler, true, true)) : nullptr;
}

struct RGUIOverrideOrderGroupMgr::Group {
    bool IsValid() const { return groupCanvas && node && node->entity; }

    Handle<Canvas> groupCanvas;
    Ref<RGUINode> node;
    int groupOverrideOrder = 0;
    std::vector<IRGUIOverrideOrder*> members = {};
    bool isDirty = true;
};

RGUIOverrideOrderGroupMgr& RGUIOverrideOrderGroupMgr::Instance() {
    static auto* instance = new RGUIOverrideOrderGroupMgr();
    return *instance;
}

void RGUIOverrideOrderGroupMgr::Initialize() {
    updateHandler = Korbelt::Scheduler::AddFrameListener([this] { Update(); });
}

void RGUIOverrideOrderGroupMgr::OnGameStop() {
    overrideGroupSet.Clear();
    overrideOrderDict.clear();
    Korbelt::Scheduler::RemoveFrameListener(std::exchange(updateHandler, {}));
}

void RGUIOverrideOrderGroupMgr::Update() {
    // Setting an order can make a member join or leave, so choose first and act afterwards.
    std::vector<std::shared_ptr<Group>> changed;
    for (const auto& [canvas, group] : overrideGroupSet) {
        if (!group->IsValid() || group->isDirty || canvas->GetSortingOrder() != group->groupOverrideOrder) {
            changed.push_back(group);
        }
    }
    for (const std::shared_ptr<Group>& group : changed) {
        if (!group->IsValid()) {
            overrideGroupSet.Remove(group->groupCanvas);
            continue;
        }
        group->isDirty = false;
        group->groupCanvas->SetOverrideSorting(true);
        group->groupOverrideOrder = group->groupCanvas->GetSortingOrder();
        RefreshOrder(*group);
    }
}

Handle<Canvas> RGUIOverrideOrderGroupMgr::AddToGroup(IRGUIOverrideOrder* member) {
    if (const auto found = overrideOrderDict.find(member); found != overrideOrderDict.end()) {
        found->second->isDirty = true;
        return found->second->groupCanvas;
    }
    const RGUICanvasScaler* scaler = member->GetCanvasScalerInParent();
    const Handle<Canvas> canvas = scaler ? scaler->GetCanvas() : nullptr;
    if (!canvas) {
        return {};
    }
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
    const auto entry = overrideOrderDict.extract(member);
    if (!entry) {
        return;
    }
    const std::shared_ptr<Group>& group = entry.mapped();
    std::erase(group->members, member);
    group->isDirty = true;
    if (group->members.empty() && overrideGroupSet.GetOr(group->groupCanvas) == group) {
        overrideGroupSet.Remove(group->groupCanvas);
    }
}

void RGUIOverrideOrderGroupMgr::SetGroupCanvasDirty(IRGUIOverrideOrder* member) {
    if (const auto found = overrideOrderDict.find(member); found != overrideOrderDict.end()) {
        found->second->isDirty = true;
    }
}

void RGUIOverrideOrderGroupMgr::SetGroupCanvasOrderInterval(int value) {
    if (value >= 1) {
        // Sorting orders have 16 bits, so no wider window is of use, and sums with it cannot overflow.
        groupCanvasOrderInterval = std::min<int>(value, UINT16_MAX + 1);
    }
}

void RGUIOverrideOrderGroupMgr::RefreshOrder(const Group& group) const {
    const int maxOrder = group.groupOverrideOrder + groupCanvasOrderInterval - 1;
    int next = group.groupOverrideOrder + 1;
    std::map<std::pair<std::string, int>, int> sharedOrders;
    for (const auto& [place, member] : SortByHierarchy(group.members, group.groupCanvas->GetTransform())) {
        int order = next;
        bool isShared = false;
        if (const Handle<Canvas> canvas = member->GetOrderSharingCanvas()) {
            const std::string name(member->GetRGUINode()->GetName());
            const auto [entry, isNew] = sharedOrders.try_emplace({name, canvas->GetInstanceId()}, next);
            order = entry->second;
            isShared = !isNew;
        }
        int taken = 0;
        member->SetOverrideOrder(order, groupCanvasOrderInterval, maxOrder, taken);
        next = std::min(isShared ? next : next + taken + 1, maxOrder);
    }
}

}  // namespace Lightfoot
