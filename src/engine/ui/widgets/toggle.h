#pragma once

#include "engine/ui/controls/toggle_logic.h"
#include "engine/ui/widgets/selectable.h"

namespace Vellum {

/// Makes the toggles that name it exclude each other.
class ToggleGroup final : public Behaviour, public ToggleGroupLogic {
    VELLUM_CLASS(ToggleGroup, Behaviour)
protected:
    void Start() override;
    void Fields(FieldArchive& archive) override;
};

/// A control that each click switches on or off.
class Toggle : public Selectable, public ToggleLogic {
    VELLUM_CLASS(Toggle, Selectable)
public:
    const Handle<ToggleGroup>& GetGroup() const { return group; }
    void SetGroup(const Handle<ToggleGroup>& value);

    EventKinds GetHandledEvents() const override;
    void OnPointerClick(PointerEventData& pointer) override;
    void OnSubmit(BaseEventData& data) override;

    /// The check mark, which shows only while the toggle is on.
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    ToggleGroupLogic* FindGroup() const override;
    bool IsRuledByGroup() const override;
    void OnSwitched(bool sendCallback) override;

private:
    void ShowCheckMark();

    Handle<ToggleGroup> group;
};

}  // namespace Vellum
