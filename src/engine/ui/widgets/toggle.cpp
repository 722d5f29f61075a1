/*
 * Switches between on and off by click or submit, shows the state on a check mark and keeps in
 * touch with an optional group. A toggle belongs to its group only while enabled: it joins in
 * OnEnable and leaves in OnDisable.
 */
#include "engine/ui/widgets/toggle.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/guarded_call.h"
#include "engine/ui/widgets/graphic.h"

namespace Vellum {

void ToggleGroup::Start() {
    EnsureValidState(true);
}

void ToggleGroup::Fields(FieldArchive& archive) {
    archive.Value("allowSwitchOff", allowSwitchOff);
}

void Toggle::SetGroup(const Handle<ToggleGroup>& value) {
    // Leaving comes first, while the handle still points to the old group. A toggle that is not
    // active joins the new group later, in OnEnable.
    LeaveGroup();
    group = value;
    if (IsActiveAndEnabled()) {
        JoinGroup();
    }
}

EventKinds Toggle::GetHandledEvents() const {
    return Selectable::GetHandledEvents().With({EventTriggerType::PointerClick, EventTriggerType::Submit});
}

void Toggle::OnPointerClick(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        SetIsOn(!isOn);
    }
}

void Toggle::OnSubmit(BaseEventData& /*data*/) {
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckMark();
    JoinGroup();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // The group handle is kept, so enabling the toggle again brings it back into the same group.
    LeaveGroup();
}

void Toggle::Fields(FieldArchive& archive) {
    Selectable::Fields(archive);
    archive.Value("isOn", isOn);
    archive.Value("graphic", graphic);
    archive.Value("group", group);
}

ToggleGroupLogic* Toggle::FindGroup() const {
    return group.Get();
}

bool Toggle::IsRuledByGroup() const {
    // The group has a say only while both it and the toggle are active and enabled.
    return IsActiveAndEnabled() && group && group->IsActiveAndEnabled();
}

void Toggle::OnSwitched(bool sendCallback) {
    ShowCheckMark();
    if (sendCallback) {
        GuardedInvoke(onValueChanged, isOn);
    }
}

void Toggle::ShowCheckMark() {
    if (graphic) {
        // Only the alpha changes, to 1 or 0 with no fade, so the graphic's object stays active
        // while it is hidden.
        graphic->CrossFadeColor(Color::kWhite.WithAlpha(isOn ? 1.0f : 0.0f), 0.0f);
    }
}

}  // namespace Vellum
