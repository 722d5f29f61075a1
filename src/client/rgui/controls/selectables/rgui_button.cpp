/*
 * Sends left clicks, submits and direct calls through Press, which raises onClickEvent if the
 * button is active and interactable.
 */
#include "client/rgui/controls/selectables/rgui_button.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, ButtonItem& item) {
    archive.Value("interactable", item.interactable);
}

void RGUIButton::Press() {
    if (AcceptsInput()) {
        onClickEvent.Invoke();
    }
}

void RGUIButton::SetClickListener(Delegate<void()> action) {
    onClickEvent.Clear();
    AddListener(std::move(action));
}

void RGUIButton::ReadInPool(int index) {
    interactable = GetItem<ButtonItem>(index).interactable;
}

EventKinds RGUIButton::GetHandledEvents() const {
    return RGUISelectable::GetHandledEvents().With({EventTriggerType::PointerClick, EventTriggerType::Submit});
}

void RGUIButton::OnPointerClick(PointerEventData& pointer) {
    // Adds the left-button test. Press repeats the state test because submits reach it without
    // passing here.
    if (Accepts(pointer)) {
        Press();
    }
}

}  // namespace Lightfoot
