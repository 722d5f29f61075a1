#pragma once

#include "base/event.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// The base of the interactive controls. It takes pointer and selection events, which therefore stop at its node, but
/// reacts to none: there are no transitions and no navigation.
class RGUISelectable : public RGUICom {
public:
    virtual bool IsInteractable() const { return interactable; }
    virtual void Select() {}

    EventKinds GetHandledEvents() const override {
        using enum EventTriggerType;
        return {PointerEnter, PointerExit, PointerDown, PointerUp, EventTriggerType::Select, Deselect, Move};
    }

    bool interactable = true;

protected:
    bool AcceptsInput() const { return IsActiveAndEnabled() && IsInteractable(); }

    /// Only the primary button works a control.
    bool Accepts(const PointerEventData& pointer) const {
        return AcceptsInput() && pointer.button == PointerEventData::InputButton::Left;
    }
};

}  // namespace Lightfoot
