/*
 * Keeps track of pointer and selection conditions, derives one state from them and shows it on the
 * target graphic as a tint or a swapped sprite. Handlers change a condition through Track, and
 * ShowState then starts a transition if the state differs from the one last shown. Changes to the
 * interactable switch or to a canvas group take the same path. Button adds clicks and submits on
 * top, raising its event only while input is allowed.
 */
#include "engine/ui/widgets/selectable.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/image.h"

namespace Vellum {

void Selectable::SetInteractable(bool value) {
    interactable = value;
    const Handle<EventSystem> system = EventSystem::GetCurrent();
    // The selection is given up only if this control holds it, and not while the event system is
    // in the middle of changing it.
    if (!value && tracker.hasSelection && system && !system->IsAlreadySelecting()) {
        system->SetSelectedGameObject({});
    }
    ShowState();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GetEffectOn(GetTransform()).interactable;
}

template <class Value>
void Selectable::ChangeTransition(Value& setting, const Value& value) {
    // The old look is undone while the old setting still applies. When the target graphic is
    // replaced, for example, the previous one returns to white here, as nothing would reach it
    // after the assignment.
    ClearShownState();
    setting = value;
    // Forced, because the state itself has usually not changed and would otherwise be skipped.
    ShowState(true);
}

void Selectable::SetTargetGraphic(const Handle<Graphic>& value) {
    ChangeTransition(targetGraphic, value);
}

void Selectable::SetTransition(SelectableTransition value) {
    ChangeTransition(transition, value);
}

void Selectable::SetColors(const ColorBlock& value) {
    ChangeTransition(colors, value);
}

void Selectable::SetSpriteState(const SpriteState& value) {
    ChangeTransition(spriteState, value);
}

void Selectable::Select() {
    if (const Handle<EventSystem> system = EventSystem::GetCurrent(); system && !system->IsAlreadySelecting()) {
        system->SetSelectedGameObject(GetGameObject());
    }
}

// Handlers call this for themselves, since the base handlers do not report whether they accepted
// the pointer.
bool Selectable::Accepts(const PointerEventData& pointer) const {
    return pointer.button == PointerEventData::InputButton::Left && IsActiveAndEnabled() && IsInteractable();
}

EventKinds Selectable::GetHandledEvents() const {
    using Kind = EventTriggerType;
    return {Kind::PointerEnter, Kind::PointerExit, Kind::PointerDown, Kind::PointerUp, Kind::Select, Kind::Deselect};
}

void Selectable::Track(bool& condition, bool value) {
    condition = value;
    ShowState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    Track(tracker.isPointerInside, true);
}

void Selectable::OnPointerExit(PointerEventData&) {
    Track(tracker.isPointerInside, false);
}

void Selectable::OnPointerDown(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        Track(tracker.isPointerDown, true);
        Select();
    }
}

void Selectable::OnPointerUp(PointerEventData& pointer) {
    // Asks only for the button and not for Accepts, so a control that lost its interactability
    // during the press still forgets that it was held down.
    if (pointer.button == PointerEventData::InputButton::Left) {
        Track(tracker.isPointerDown, false);
    }
}

void Selectable::OnSelect(BaseEventData&) {
    Track(tracker.hasSelection, true);
}

void Selectable::OnDeselect(BaseEventData&) {
    Track(tracker.hasSelection, false);
}

void Selectable::ShowState(bool atOnce) {
    // Without a target graphic nothing is tinted, but a subclass may still show the state its own way.
    if (!IsActiveAndEnabled()) {
        return;
    }
    const SelectionState state = GetSelectionState();
    // The exchange comes first in the condition, so the new state is recorded in either case.
    // Going from Normal to Normal does nothing by itself, but with atOnce it is shown again,
    // without a fade.
    if (std::exchange(shownState, state) != state || atOnce) {
        DoStateTransition(state, atOnce);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Show(colors.GetTint(state), spriteState.GetSprite(state), instant ? 0.0f : colors.fadeDuration);
}

void Selectable::ClearShownState() {
    // Leaves shownState as it was, so whoever shows the state again afterwards must pass atOnce.
    Show(Color::kWhite, {}, 0.0f);
}

void Selectable::Show(const Color& tint, const Handle<Sprite>& sprite, float fadeDuration) {
    if (targetGraphic && transition == SelectableTransition::ColorTint) {
        // Only the tint uses the duration; a sprite is swapped at once.
        targetGraphic->CrossFadeColor(tint, fadeDuration);
    } else if (const Handle<Image> image = targetGraphic.As<Image>();
               image && transition == SelectableTransition::SpriteSwap) {
        image->SetOverrideSprite(sprite);
    }
}

void Selectable::OnCanvasGroupChanged(const Handle<CanvasGroup>&) {
    ShowState();
}

void Selectable::Awake() {
    // A graphic that was loaded or set earlier is kept.
    if (!targetGraphic) {
        targetGraphic = GetGameObject()->GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    const Handle<EventSystem> system = EventSystem::GetCurrent();
    // The selection may have moved while the control was disabled, so it is read afresh. The
    // pointer conditions start out false.
    tracker = {.hasSelection = system && system->GetCurrentSelectedGameObject() == GetGameObject()};
    CanvasGroup::changed.Add(this, &Selectable::OnCanvasGroupChanged);
    ShowState(true);
}

void Selectable::OnDisable() {
    CanvasGroup::changed.Remove(this, &Selectable::OnCanvasGroupChanged);
    tracker = {};
    // Called directly, because ShowState returns early for a control that is not active and
    // enabled.
    ClearShownState();
}

void Selectable::OnTransformParentChanged() {
    // A new parent can bring other canvas groups into effect, and with them another interactable
    // state.
    ShowState(true);
}

void Selectable::Fields(FieldArchive& archive) {
    archive.Value("interactable", interactable);
    archive.Value("targetGraphic", targetGraphic);
    archive.Value("transition", transition);
    archive.Value("colors", colors);
    archive.Value("spriteState", spriteState);
}

EventKinds Button::GetHandledEvents() const {
    return Selectable::GetHandledEvents().With({EventTriggerType::PointerClick, EventTriggerType::Submit});
}

void Button::OnPointerClick(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        GuardedInvoke(onClick);
    }
}

void Button::OnSubmit(BaseEventData&) {
    // A submit carries no pointer button, so Accepts cannot be used here.
    if (IsInteractable()) {
        GuardedInvoke(onClick);
    }
}

}  // namespace Vellum
