/*
 * Lets buttons and toggles drive other objects: grey levels, active flags, animator parameters,
 * colours, sprites and whether controls take input. ButtonEx turns its state changes into events,
 * which ButtonTransition maps to grey levels. The toggle components share one pattern from
 * ToggleFollower: find the toggle on the same object, apply its present state, then subscribe so
 * that later changes reach the subclass's Apply. Those that restore an original colour or sprite
 * must record it before the first Apply, which may overwrite it.
 */
#include "client/korbelt/buttons.h"

#include <limits>

#include "base/log.h"
#include "client/korbelt/ui/ui_material_effect.h"
#include "engine/animation/animator/animator.h"
#include "engine/graphics/resources/sprite.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot::Korbelt {
namespace {

/// The engine's test of a float against zero.
bool IsAboutZero(float value) {
    // The bound is about 1.1e-44, so this is practically a test for exact zero: an alpha of 0.001
    // does not pass.
    return std::abs(value) < 8.0f * std::numeric_limits<float>::denorm_min();
}

void SetAllActive(const std::vector<Handle<GameObject>>& objects, bool isActive) {
    for (const Handle<GameObject>& object : objects) {
        if (object) {
            object->SetActive(isActive);
        }
    }
}

}  // namespace

void ButtonEx::DoStateTransition(SelectionState state, bool instant) {
    // The base transition runs first, so listeners are called after the button's own change of
    // state has been handled.
    Button::DoStateTransition(state, instant);
    switch (state) {
        case SelectionState::Normal:
            ToNormalEvent.Invoke();
            break;
        case SelectionState::Highlighted:
            ToHighlightedEvent.Invoke();
            break;
        case SelectionState::Pressed:
            ToPressedEvent.Invoke();
            break;
        case SelectionState::Disabled:
            ToDisabledEvent.Invoke();
            break;
        // Selected raises no event, so a ButtonTransition keeps the grey level of the state before
        // it.
        case SelectionState::Selected:
            break;
    }
}

void ButtonTransition::Fields(FieldArchive& archive) {
    archive.Value("gryascale", gryascale);
    archive.Value("normalGray", normalGray);
    archive.Value("highlightedGray", highlightedGray);
    archive.Value("pressedGray", pressedGray);
    archive.Value("disabledGray", disabledGray);
}

void ButtonTransition::Awake() {
    button = GetGameObject()->GetComponent<ButtonEx>();
    if (button) {
        // OnDestroy removes these same four pairs of object and method, so a handler added here
        // needs its counterpart there.
        button->ToNormalEvent.Add(this, &ButtonTransition::ShowNormal);
        button->ToHighlightedEvent.Add(this, &ButtonTransition::ShowHighlighted);
        button->ToPressedEvent.Add(this, &ButtonTransition::ShowPressed);
        button->ToDisabledEvent.Add(this, &ButtonTransition::ShowDisabled);
    }
}

void ButtonTransition::OnEnable() {
    if (button) {
        // Only the normal and disabled levels are chosen here; the highlighted and pressed ones
        // come with the next event from the button.
        Show(button->GetInteractable() ? normalGray : disabledGray);
    }
}

void ButtonTransition::OnDestroy() {
    if (button) {
        button->ToNormalEvent.Remove(this, &ButtonTransition::ShowNormal);
        button->ToHighlightedEvent.Remove(this, &ButtonTransition::ShowHighlighted);
        button->ToPressedEvent.Remove(this, &ButtonTransition::ShowPressed);
        button->ToDisabledEvent.Remove(this, &ButtonTransition::ShowDisabled);
    }
}

void ButtonTransition::Show(int level) const {
    // An unchanged level is skipped, which spares a Refresh when several states share the same
    // grey.
    if (gryascale && gryascale->grayscale != level) {
        gryascale->grayscale = level;
        gryascale->Refresh();
    }
}

void ButtonActivator::Fields(FieldArchive& archive) {
    archive.Value("objects", objects);
}

void ButtonActivator::Awake() {
    button = GetGameObject()->GetComponent<Button>();
    toggle = GetGameObject()->GetComponent<Toggle>();
    if (button) {
        // The listener is never removed from onClick, so it captures a handle and tests it on each
        // call instead of relying on a raw pointer. The button also takes precedence: with both on
        // the object, the toggle is ignored.
        button->onClick.Add([self = Handle<ButtonActivator>(this)] {
            if (self) {
                self->Flip();
            }
        });
    } else if (toggle) {
        toggle->onValueChanged.Add([self = Handle<ButtonActivator>(this)](bool isOn) {
            // Only turning on counts. A toggle going on, off and on again flips the objects twice,
            // which brings them back to where they began.
            if (self && isOn) {
                self->Flip();
            }
        });
    }
}

void ButtonActivator::Flip() const {
    for (const Handle<GameObject>& object : objects) {
        if (object) {
            // Each object is inverted by its own flag, so a mixed pair of on and off becomes off
            // and on. An object listed twice ends unchanged.
            object->SetActive(!object->IsActiveSelf());
        }
    }
}

// A missing toggle is logged and returned as false, and the component lives on. ApplyPresent
// dereferences the toggle without a test, so callers must check this result or the handle first.
bool ToggleFollower::FindToggle() {
    toggle = GetGameObject()->GetComponent<Toggle>();
    if (!toggle) {
        Log::Write(LogType::Assert,
                   Log::Line("[{0}] {1} has no toggle", GetClass().GetName(), GetGameObject()->GetName()));
    }
    return static_cast<bool>(toggle);
}

void ToggleFollower::Subscribe() {
    if (toggle) {
        // Apply is virtual, so registering it through the base still calls the subclass's version.
        // Unsubscribe must name the same pair to find it.
        toggle->onValueChanged.Add(this, &ToggleFollower::Apply);
    }
}

void ToggleFollower::Unsubscribe() {
    if (toggle) {
        toggle->onValueChanged.Remove(this, &ToggleFollower::Apply);
    }
}

void ToggleActivator::Fields(FieldArchive& archive) {
    archive.Value("actives", actives);
    archive.Value("deactives", deactives);
    archive.Value("activesOnly", activesOnly);
    archive.Value("deactivesOnly", deactivesOnly);
    archive.Value("transitionTime", transitionTime);
}

void ToggleActivator::Awake() {
    FindToggle();
}

void ToggleActivator::OnEnable() {
    if (toggle) {
        ApplyPresent();
    }
}

// The listener is added only here, so the state is applied once more to catch a toggle that
// changed after OnEnable.
void ToggleActivator::Start() {
    if (toggle) {
        ApplyPresent();
        Subscribe();
    }
}

// Turning on shows actives and activesOnly and hides deactives, leaving deactivesOnly alone.
// Turning off hides actives and deactivesOnly and shows deactives, leaving activesOnly alone. The
// lists are handled in order, so an object in both actives and deactives ends with the state that
// deactives gives it.
void ToggleActivator::Apply(bool isOn) {
    SetAllActive(actives, isOn);
    SetAllActive(deactives, !isOn);
    if (isOn) {
        SetAllActive(activesOnly, true);
    } else {
        SetAllActive(deactivesOnly, false);
    }
}

void ToggleAnimator::Fields(FieldArchive& archive) {
    archive.Value("animator", animator);
    archive.Value("stateName", stateName);
}

void ToggleAnimator::Awake() {
    if (FindToggle()) {
        ApplyPresent();
        Subscribe();
    }
}

void ToggleAnimator::OnEnable() {
    if (toggle) {
        ApplyPresent();
    }
}

bool ToggleAnimator::IsAnimatorReady() const {
    return animator && animator->IsInitialized() && animator->IsActiveAndEnabled();
}

void ToggleAnimator::Apply(bool isOn) {
    if (IsAnimatorReady()) {
        animator->SetBool(stateName, isOn);
    } else if (IsActiveAndEnabled()) {
        // Stopping the earlier wait first keeps at most one routine pending, however often the
        // toggle changes. While this component is inactive no wait is started; OnEnable applies
        // the state later.
        StopRoutine(waiting);
        waiting = StartRoutine(WaitForAnimator());
    }
}

Routine ToggleAnimator::WaitForAnimator() {
    while (!IsAnimatorReady()) {
        co_await Wait::NextFrame();
    }
    // The toggle is read now, not when the wait began, so changes made in the meantime are
    // covered. It is tested again because it may have gone during the wait.
    if (toggle) {
        animator->SetBool(stateName, toggle->GetIsOn());
    }
}

void ToggleColor::Fields(FieldArchive& archive) {
    archive.Value("graphic", graphic);
    archive.Value("toggledColor", toggledColor);
    archive.Value("transitTime", transitTime);
    archive.Value("autoHide", autoHide);
}

void ToggleColor::Awake() {
    if (!FindToggle()) {
        return;
    }
    if (graphic) {
        // Taken before ApplyPresent, since with no fade time and the toggle on, Apply writes
        // toggledColor at once and the off colour would be lost.
        color = graphic->GetColor();
    }
    ApplyPresent();
    Subscribe();
}

void ToggleColor::OnEnable() {
    if (toggle) {
        ApplyPresent();
    }
}

void ToggleColor::Apply(bool isOn) {
    if (!graphic) {
        return;
    }
    if (transitTime > 0.0f) {
        // The fade starts from the colour shown now, so a toggle switched back halfway reverses
        // without a jump. The graphic is enabled at once because an earlier fade may have hidden
        // it.
        colorFrom = graphic->GetColor();
        colorTo = isOn ? toggledColor : color;
        leftTime = transitTime;
        if (autoHide) {
            graphic->SetEnabled(true);
        }
    } else if (isOn) {
        graphic->SetColor(toggledColor);
        if (autoHide) {
            graphic->SetEnabled(true);
        }
    } else {
        graphic->SetColor(color);
        HideIfTransparent();
    }
}

void ToggleColor::Update() {
    // leftTime starts at -1 and is positive only during a fade, so the component idles here until
    // Apply starts one.
    if (!graphic || leftTime <= 0.0f) {
        return;
    }
    leftTime -= Time::GetDeltaTime();
    if (leftTime <= 0.0f) {
        // The last step writes the exact target instead of an interpolated colour, which the
        // strict zero test in HideIfTransparent depends on.
        graphic->SetColor(colorTo);
        HideIfTransparent();
    } else {
        // With a transitTime of 0.1 and 0.075 left, the share is 1 - 0.75 = 0.25, a quarter of the
        // way to colorTo.
        graphic->SetColor(Color::LerpUnclamped(colorFrom, colorTo, Clamp01(1.0f - leftTime / transitTime)));
    }
}

// Callers must have checked graphic, and call this only once the final colour is set.
void ToggleColor::HideIfTransparent() const {
    if (autoHide && IsAboutZero(graphic->GetColor().a)) {
        graphic->SetEnabled(false);
    }
}

void ToggleInteractable::Fields(FieldArchive& archive) {
    archive.Value("actives", actives);
    archive.Value("deactives", deactives);
}

void ToggleInteractable::Awake() {
    if (FindToggle()) {
        ApplyPresent();
        Subscribe();
    }
}

void ToggleInteractable::OnEnable() {
    if (toggle) {
        ApplyPresent();
    }
}

// A control in both lists ends with the opposite of the toggle, since deactives is written last.
void ToggleInteractable::Apply(bool isOn) {
    for (const Handle<Selectable>& control : actives) {
        if (control) {
            control->SetInteractable(isOn);
        }
    }
    for (const Handle<Selectable>& control : deactives) {
        if (control) {
            control->SetInteractable(!isOn);
        }
    }
}

void ToggleSprite::Fields(FieldArchive& archive) {
    archive.Value("image", image);
    archive.Value("toggledSprite", toggledSprite);
}

void ToggleSprite::Awake() {
    if (!FindToggle()) {
        return;
    }
    if (image) {
        // Must precede ApplyPresent: with the toggle on, Apply replaces the sprite, and origin
        // would then hold the toggled one.
        origin = image->GetSprite();
    }
    ApplyPresent();
    Subscribe();
}

void ToggleSprite::Apply(bool isOn) {
    if (image) {
        image->SetSprite(isOn ? toggledSprite : origin);
    }
}

void UIToggleSprite::Fields(FieldArchive& archive) {
    archive.Value("toggledSprite", toggledSprite);
}

// Looks the toggle up itself rather than through FindToggle, so a missing toggle is not logged. If
// the target graphic is absent or its object has no Image, image stays null and Apply does
// nothing.
void UIToggleSprite::Awake() {
    toggle = GetGameObject()->GetComponent<Toggle>();
    if (!toggle) {
        return;
    }
    const Handle<Graphic>& target = toggle->GetTargetGraphic();
    image = target ? target->GetGameObject()->GetComponent<Image>() : nullptr;
    origin = image ? image->GetSprite() : nullptr;
    ApplyPresent();
    Subscribe();
}

void UIToggleSprite::Apply(bool isOn) {
    if (image) {
        image->SetSprite(isOn ? toggledSprite : origin);
    }
}

}  // namespace Lightfoot::Korbelt
