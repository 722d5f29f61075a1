#pragma once

#include "base/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/controls/selectable_transition.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {

class CanvasGroup;
class Graphic;

/// The base of the engine's controls. It follows pointers and the selection, and shows its state on a graphic.
/// Overrides of the life cycle and of the handlers call these too.
class Selectable : public Behaviour, public IEventHandler {
    VELLUM_CLASS(Selectable, Behaviour)
public:
    /// Its own switch, whatever the canvas groups say.
    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool value);

    /// Whether both its own switch and the canvas groups allow input.
    bool IsInteractable() const;

    /// The graphic on its own object, unless another is set before it wakes.
    const Handle<Graphic>& GetTargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(const Handle<Graphic>& value);
    SelectableTransition GetTransition() const { return transition; }
    void SetTransition(SelectableTransition value);
    const ColorBlock& GetColors() const { return colors; }
    void SetColors(const ColorBlock& value);
    const SpriteState& GetSpriteState() const { return spriteState; }
    void SetSpriteState(const SpriteState& value);

    SelectionState GetSelectionState() const { return tracker.GetState(IsInteractable()); }

    /// Makes it the selection of the current event system.
    void Select();

    EventKinds GetHandledEvents() const override;
    void OnPointerEnter(PointerEventData& pointer) override;
    void OnPointerExit(PointerEventData& pointer) override;
    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerUp(PointerEventData& pointer) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void Fields(FieldArchive& archive) override;

    /// Whether the control should act on it: the primary button, while the control is active and interactable.
    bool Accepts(const PointerEventData& pointer) const;

    /// Shows a new state: the tint or the sprite of the state, faded unless instant. Overrides call this first.
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    template <class Value>
    void ChangeTransition(Value& setting, const Value& value);
    void Track(bool& condition, bool value);
    void ShowState(bool atOnce = false);
    void Show(const Color& tint, const Handle<Sprite>& sprite, float fadeDuration);
    void ClearShownState();
    void OnCanvasGroupChanged(const Handle<CanvasGroup>& group);

    bool interactable = true;
    Handle<Graphic> targetGraphic;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    SelectionTracker tracker;
    SelectionState shownState = SelectionState::Normal;
};

/// A control that is clicked, or submitted while it is selected.
class Button : public Selectable {
    VELLUM_CLASS(Button, Selectable)
public:
    EventKinds GetHandledEvents() const override;
    void OnPointerClick(PointerEventData& pointer) override;
    void OnSubmit(BaseEventData& data) override;

    Event<> onClick;
};

}  // namespace Vellum
