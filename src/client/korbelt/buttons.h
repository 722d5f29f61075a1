#pragma once

#include <vector>

#include "base/event.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/toggle.h"

namespace Vellum {
class Animator;
class Sprite;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// A button that tells of each new state that it shows.
class ButtonEx final : public Button {
    VELLUM_CLASS(ButtonEx, Button)
public:
    Event<> ToNormalEvent;
    Event<> ToHighlightedEvent;
    Event<> ToPressedEvent;
    Event<> ToDisabledEvent;

private:
    void DoStateTransition(SelectionState state, bool instant) override;
};

/// Flips each of its objects on or off at a click of the button on its object, or when its toggle turns on.
class ButtonActivator final : public Behaviour {
    VELLUM_CLASS(ButtonActivator, Behaviour)
public:
    std::vector<Handle<GameObject>> objects;

private:
    void Awake() override;
    void Fields(FieldArchive& archive) override;
    void Flip() const;

    Handle<Button> button;
    Handle<Toggle> toggle;
};

/// The base of the components that show the state of the toggle on their object. Without a toggle they do nothing.
class ToggleFollower : public Behaviour {
    VELLUM_CLASS(ToggleFollower, Behaviour)
protected:
    ToggleFollower() = default;

    virtual void Apply(bool isOn) = 0;

    /// Finds the toggle, and reports its absence.
    bool FindToggle();
    void Subscribe();
    void Unsubscribe();
    void ApplyPresent() { Apply(toggle->GetIsOn()); }

    Handle<Toggle> toggle;
};

/// Switches objects with the toggle: some follow it, some do the opposite, and some only go on, or only off, with it.
class ToggleActivator final : public ToggleFollower {
    VELLUM_CLASS(ToggleActivator, ToggleFollower)
public:
    std::vector<Handle<GameObject>> actives;
    std::vector<Handle<GameObject>> deactives;
    std::vector<Handle<GameObject>> activesOnly;
    std::vector<Handle<GameObject>> deactivesOnly;
    /// Kept from the template; the switch is immediate.
    float transitionTime = 0.1f;

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Fields(FieldArchive& archive) override;
    void Apply(bool isOn) override;
};

/// Sets a bool parameter of an animator to the toggle's state, waiting for the animator to be ready if need be.
class ToggleAnimator final : public ToggleFollower {
    VELLUM_CLASS(ToggleAnimator, ToggleFollower)
public:
    Handle<Animator> animator;
    std::string stateName;

private:
    void Awake() override;
    void OnEnable() override;
    void Fields(FieldArchive& archive) override;
    void Apply(bool isOn) override;
    bool IsAnimatorReady() const;
    Routine WaitForAnimator();

    RoutineId waiting = RoutineId::None;
};

/// Colours a graphic with the toggle: its own colour while off, another while on, fading between them. With autoHide
/// a graphic that ends transparent is disabled.
class ToggleColor final : public ToggleFollower {
    VELLUM_CLASS(ToggleColor, ToggleFollower)
public:
    Handle<Graphic> graphic;
    Color toggledColor = Color::kWhite;
    float transitTime = 0.1f;
    bool autoHide = true;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { Unsubscribe(); }
    void Update() override;
    void Fields(FieldArchive& archive) override;
    void Apply(bool isOn) override;
    void HideIfTransparent() const;

    Color color;
    Color colorFrom;
    Color colorTo;
    float leftTime = -1.0f;
};

/// Lets some controls take input while the toggle is on, and others while it is off.
class ToggleInteractable final : public ToggleFollower {
    VELLUM_CLASS(ToggleInteractable, ToggleFollower)
public:
    std::vector<Handle<Selectable>> actives;
    std::vector<Handle<Selectable>> deactives;

private:
    void Awake() override;
    void OnEnable() override;
    void Fields(FieldArchive& archive) override;
    void Apply(bool isOn) override;
};

/// Shows another sprite on an image while the toggle is on.
class ToggleSprite final : public ToggleFollower {
    VELLUM_CLASS(ToggleSprite, ToggleFollower)
public:
    Handle<Image> image;
    Handle<Sprite> toggledSprite;

private:
    void Awake() override;
    void OnDestroy() override { Unsubscribe(); }
    void Fields(FieldArchive& archive) override;
    void Apply(bool isOn) override;

    Handle<Sprite> origin;
};

/// The same on the image of the toggle's own target graphic, which it finds itself.
class UIToggleSprite final : public ToggleFollower {
    VELLUM_CLASS(UIToggleSprite, ToggleFollower)
public:
    Handle<Sprite> toggledSprite;

private:
    void Awake() override;
    void OnDestroy() override { Unsubscribe(); }
    void Fields(FieldArchive& archive) override;
    void Apply(bool isOn) override;

    Handle<Image> image;
    Handle<Sprite> origin;
};

}  // namespace Lightfoot::Korbelt
