#pragma once

#include "client/assets/objects/click_effects.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {
class Canvas;
}

namespace Lightfoot {

class UIDataAttach;

/// On an interface canvas: shows one of three click effects, in turn, where a press lands on the interface.
class UIMouseClick final : public Behaviour {
    VELLUM_CLASS(UIMouseClick, Behaviour)
private:
    void Fields(FieldArchive& archive) override;
    void Awake() override;
    void OnDestroy() override { effects.Release(); }
    void Update() override;

    void OnEffectArrived(const Handle<GameObject>& effect);

    Handle<Canvas> canvas;
    Vector3 normal_scale = Vector3::kOne;
    ClickEffectCycle effects;
};

/// Shrinks its object while the control on it is pressed, and sees to it that the object can be hit.
class ButtonClickScale final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(ButtonClickScale, Behaviour)
public:
    EventKinds GetHandledEvents() const override {
        return {EventTriggerType::PointerDown, EventTriggerType::PointerUp};
    }
    /// Only an interactable control shrinks.
    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerUp(PointerEventData& pointer) override;

    float ClickUpScale = 1.0f;
    float ClickDownScale = 0.9f;

private:
    void Fields(FieldArchive& archive) override;
    void Awake() override;
    void OnDisable() override;
    void ScaleTo(float scale);

    Tween tween;
};

/// Plays the sound whose path stands in the template's string table at each click, through the host's audio.
class ButtonClickSound final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(ButtonClickSound, Behaviour)
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& pointer) override;

    int16_t GetPathStrId() const { return pathStrId; }

private:
    void Fields(FieldArchive& archive) override;

    Handle<UIDataAttach> dataAttach;
    int16_t pathStrId = -1;
};

}  // namespace Lightfoot
