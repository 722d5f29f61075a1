#pragma once

#include "base/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {
class Toggle;
}

namespace Lightfoot {

/// Draws its object above its siblings while it is pressed, and puts it back among them when it is let go or the
/// pointer leaves it.
class PressActivator final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(PressActivator, Behaviour)
public:
    EventKinds GetHandledEvents() const override {
        return {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::PointerEnter,
                EventTriggerType::PointerExit};
    }
    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerUp(PointerEventData& pointer) override;
    void OnPointerEnter(PointerEventData& pointer) override;
    void OnPointerExit(PointerEventData& pointer) override;

private:
    void Fields(FieldArchive& archive) override;
    void Start() override;
    void OnDisable() override;

    bool is_click = false;
    /// 0 stands for the number of siblings, counted before the first frame.
    int count = 0;
    int real_index = 0;
};

/// Tells its listeners of each click on its object.
class ToggleClickHandler final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(ToggleClickHandler, Behaviour)
public:
    using PointerEventDelegate = Event<const PointerEventData&>;

    void AddClickListener(PointerEventDelegate::Listener call) { PointerClickEvent.Add(std::move(call)); }
    void RemoveAllListeners() { PointerClickEvent.Clear(); }

    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& pointer) override { PointerClickEvent.Invoke(pointer); }

    PointerEventDelegate PointerClickEvent;
};

/// The toggle listeners that scripts add.
class ToggleExtensions {
public:
    static void AddValueChangedListener(Toggle& toggle, Delegate<void(bool)> call);

    /// Replaces every listener of the toggle with one that calls back with true each time the toggle turns on. A
    /// change that the call itself makes, such as switching another toggle of the group, does not call it again.
    static void AddClickListener(Toggle& toggle, Delegate<void(bool)> call);
};

}  // namespace Lightfoot
