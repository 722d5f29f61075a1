/*
 * Keeps a toggle's state in agreement with its group. A toggle that goes on has the group switch
 * off the others, and each of those passes through SetIsOn again before the first one reports its
 * own change. The group holds plain pointers that it doesn't own, so a toggle must leave before it
 * is destroyed.
 */
#include "engine/ui/controls/toggle_logic.h"

#include <algorithm>
#include <utility>

namespace Vellum {

void ToggleLogic::SetIsOn(bool value, ToggleSetOptions options) {
    // The new state is stored before the group is asked. The others then find a toggle on and may
    // go off, and a repeated call with the same value ends here.
    if (std::exchange(isOn, value) == value) {
        return;
    }
    if (IsRuledByGroup()) {
        ToggleGroupLogic& group = *FindGroup();
        // Switching off the only toggle that is on, in a group that doesn't allow that, turns it
        // back on.
        isOn = isOn || (!group.allowSwitchOff && !group.AnyTogglesOn());
        if (isOn) {
            group.OnToggleOn(this, options.sendCallback);
        }
    }
    OnSwitched(options.sendCallback);
}

void ToggleLogic::JoinGroup() {
    if (ToggleGroupLogic* group = FindGroup()) {
        group->RegisterToggle(*this);
        if (isOn) {
            group->OnToggleOn(this, true);
        }
    }
}

void ToggleLogic::LeaveGroup() {
    if (ToggleGroupLogic* group = FindGroup()) {
        group->UnregisterToggle(*this);
    }
}

void ToggleGroupLogic::RegisterToggle(ToggleLogic& toggle) {
    if (!Contains(&toggle)) {
        toggles.push_back(&toggle);
    }
}

void ToggleGroupLogic::UnregisterToggle(ToggleLogic& toggle) {
    std::erase(toggles, &toggle);
}

void ToggleGroupLogic::OnToggleOn(const ToggleLogic* toggle, bool sendCallback) {
    // A listener may take toggles out of the group.
    for (ToggleLogic* other : std::vector(toggles)) {
        // The loop runs over a copy, so membership is checked again in the live list before the
        // pointer is used.
        if (other != toggle && Contains(other)) {
            other->SetIsOn(false, {.sendCallback = sendCallback});
        }
    }
}

void ToggleGroupLogic::EnsureValidState(bool announcesDefault) {
    if (const ToggleLogic* first = FindFirstOn()) {
        OnToggleOn(first, true);
    } else if (!allowSwitchOff && !toggles.empty()) {
        toggles.front()->SetIsOn(true, {.sendCallback = announcesDefault});
    }
}

ToggleLogic* ToggleGroupLogic::FindFirstOn() const {
    const auto found = std::ranges::find_if(toggles, &ToggleLogic::GetIsOn);
    return found == toggles.end() ? nullptr : *found;
}

bool ToggleGroupLogic::Contains(const ToggleLogic* toggle) const {
    return std::ranges::find(toggles, toggle) != toggles.end();
}

}  // namespace Vellum
