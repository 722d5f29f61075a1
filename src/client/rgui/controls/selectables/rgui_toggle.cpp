/*
 * Implements on/off controls and the groups that make them exclusive, on top of the engine's
 * toggle logic. A toggle reads its record, resolves its links, then joins its group when enabled
 * and leaves it when disabled or released. Clicks and submits go to SetIsOn, and OnSwitched brings
 * a switch to the animator, the visuals and the listeners, in that order. A group checks its
 * toggles in the first pre-render pass after it is enabled.
 */
#include "client/rgui/controls/selectables/rgui_toggle.h"

#include "base/scope_exit.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/images/rgui_image.h"
#include "engine/animation/animator/animator.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, ToggleGroupItem& item) {
    archive.Value("needDefaultSelectNotify", item.needDefaultSelectNotify);
    archive.Value("allowSwitchOff", item.allowSwitchOff);
}

void Fields(RGUIArchive& archive, ToggleItem& item) {
    archive.Value("interactable", item.interactable);
    archive.Value("isOn", item.isOn);
    archive.Link("graphic", item.graphicLinkId);
    archive.Link("group", item.groupLinkId);
    archive.Value("isToggleActiveEnabled", item.isToggleActiveEnabled);
    archive.Links("actives", item.activesLinkIds, kAsByte);
    archive.Value("isToggleAnimatorEnabled", item.isToggleAnimatorEnabled);
    archive.Links("deactives", item.deactivesLinkIds, kAsByte);
    archive.Link("animator", item.animatorLinkId);
    archive.String("animStateName", item.animStateNameId);
}

void RGUIToggleGroup::ReadInPool(int index) {
    const auto& item = GetItem<ToggleGroupItem>(index);
    needDefaultSelectNotify = item.needDefaultSelectNotify;
    allowSwitchOff = item.allowSwitchOff;
}

void RGUIToggleGroup::OnEnableInNodeTree() {
    RGUIRunners::AddPreRenderCanvasesUpdate(this);
}

void RGUIToggleGroup::OnDisableInNodeTree() {
    RGUIRunners::RemovePreRenderCanvasesUpdate(this);
}

void RGUIToggleGroup::OnPreWillRenderCanvases() {
    // Unregistering on the first call makes this a single check per enabling. Waiting until the
    // pre-render pass gives toggles enabled alongside the group time to join it.
    RGUIRunners::RemovePreRenderCanvasesUpdate(this);
    if (isUseAutoSelect) {
        EnsureValidState(needDefaultSelectNotify);
    }
}

void RGUIToggle::SetToggleGroup(RGUIToggleGroup* newGroup) {
    // Must come before the assignment, since LeaveGroup still needs the old group. An inactive
    // toggle only stores the new one and joins it when enabled.
    LeaveGroup();
    group = newGroup;
    if (IsActiveAndEnabled()) {
        JoinGroup();
    }
}

void RGUIToggle::AddClickListener(std::function<void(bool)> action) {
    valueChangedEvent.Clear();
    // The flag is shared by all copies of the listener and starts as false. If the action turns
    // the toggle off and on again, the nested "on" event finds the flag set and is skipped. An
    // "off" event fails the first test and never touches the flag.
    valueChangedEvent.Add([action = std::move(action), isRunning = std::make_shared<bool>()](bool value) {
        if (value && action && !std::exchange(*isRunning, true)) {
            const ScopeExit leave([&] { *isRunning = false; });
            action(true);
        }
    });
}

void RGUIToggle::Apply(const ToggleItem& item) {
    record = &item;
    interactable = item.interactable;
    isOn = item.isOn;
}

void RGUIToggle::OnLinkInNodeTree() {
    if (!record) {
        return;
    }
    graphic = node->GetLinkCom<RGUIImage>(record->graphicLinkId, ComType::Image);
    group = node->GetLinkCom<RGUIToggleGroup>(record->groupLinkId, ComType::ToggleGroup);
    // When this is off, both sets stay empty and UpdateEffect switches no nodes.
    if (record->isToggleActiveEnabled) {
        actives.Link(*node, record->activesLinkIds);
        deactives.Link(*node, record->deactivesLinkIds);
    }
    const RGUINode* animated = node->GetLinkEntityNode(record->animatorLinkId);
    if (animated && record->isToggleAnimatorEnabled) {
        toggleAnimator = animated->GetGameObject()->GetComponent<Animator>();
    }
}

void RGUIToggle::OnEnableInNodeTree() {
    JoinGroup();
    // Comes after joining, so that it shows whatever state the toggle has as a member of its
    // group.
    UpdateEffect();
}

EventKinds RGUIToggle::GetHandledEvents() const {
    return RGUISelectable::GetHandledEvents().With({EventTriggerType::PointerClick, EventTriggerType::Submit});
}

void RGUIToggle::OnPointerClick(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        SetIsOn(!isOn);
    }
}

void RGUIToggle::OnSubmit(BaseEventData& /*data*/) {
    if (AcceptsInput()) {
        SetIsOn(!isOn);
    }
}

bool RGUIToggle::IsRuledByGroup() const {
    return IsActiveAndEnabled() && group && group->IsActiveAndEnabled();
}

void RGUIToggle::OnSwitched(bool sendCallback) {
    if (toggleAnimator && toggleAnimator->IsActiveAndEnabled()) {
        // The record needs no check: toggleAnimator is set only in OnLinkInNodeTree, which returns
        // early without a record.
        toggleAnimator->SetBool(GetString(record->animStateNameId), isOn);
    }
    // Done before the event, so listeners find the nodes already switched.
    UpdateEffect();
    if (sendCallback) {
        valueChangedEvent.Invoke(isOn);
    }
}

void RGUIToggle::UpdateEffect() {
    if (graphic) {
        // Stops the drawing of the graphic but leaves its node active.
        graphic->SetIsForceRenderingOff(!isOn, ForceRenderingOffType::Toggle);
    }
    actives.SetActive(isOn);
    // Runs last and so decides for a node listed in both sets: it is inactive while the toggle is
    // on and active while it is off.
    deactives.SetActive(!isOn);
}

void RGUIToggle::GetInspectorInfo(bool& interactable, bool& isOn, RGUINode*& graphicNode, RGUINode*& groupNode,
                                  std::vector<RGUINode*>& actives, std::vector<RGUINode*>& deactives,
                                  Handle<Animator>& animator, std::string& stateName) const {
    const RGUIImage* shown = graphic.Get();
    const RGUIToggleGroup* joined = group.Get();
    // The parameters hide the members of the same name, hence the explicit this.
    interactable = this->interactable;
    isOn = this->isOn;
    graphicNode = shown ? shown->GetNode() : nullptr;
    groupNode = joined ? joined->GetNode() : nullptr;
    actives = this->actives.GetNodes();
    deactives = this->deactives.GetNodes();
    animator = toggleAnimator;
    stateName = record ? GetString(record->animStateNameId) : std::string();
}

}  // namespace Lightfoot
