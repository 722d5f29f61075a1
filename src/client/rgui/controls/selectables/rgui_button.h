#pragma once

#include "client/rgui/controls/selectables/rgui_selectable.h"

namespace Lightfoot {

struct ButtonItem {
    bool interactable = true;
};

void Fields(RGUIArchive& archive, ButtonItem& item);

/// A control that is clicked, or submitted while it is selected.
class RGUIButton final : public RGUISelectable {
public:
    void Press();
    void GetInspectorInfo(bool& interactable) const { interactable = this->interactable; }

    /// Replaces all listeners.
    void SetClickListener(Delegate<void()> action);
    void AddListener(Delegate<void()> action) { onClickEvent.Add(std::move(action)); }

    void ReadInPool(int index) override;
    EventKinds GetHandledEvents() const override;
    void OnPointerClick(PointerEventData& pointer) override;
    void OnSubmit(BaseEventData&) override { Press(); }

    Event<> onClickEvent;
};

}  // namespace Lightfoot
