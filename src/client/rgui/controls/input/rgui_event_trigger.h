#pragma once

#include <variant>
#include <vector>

#include "base/event.h"
#include "client/rgui/core/components/rgui_com.h"
#include "engine/ui/events/events_by_kind.h"

namespace Lightfoot {

/// Takes every kind of interface event, and runs the entries of that kind.
class RGUIEventTrigger : public RGUICom {
public:
    /// The event's data in full, whichever kind it is.
    using EventData = std::variant<BaseEventData, AxisEventData, PointerEventData>;

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerEnter;
        Event<const EventData&> callback;
    };

    /// Entries that a callback adds wait for the next event.
    void Execute(EventTriggerType id, const EventData& data);

    EventKinds GetHandledEvents() const override { return EventKinds::All(); }
    void OnPointerEnter(PointerEventData& data) override { Execute(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Execute(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Execute(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Execute(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Execute(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Execute(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Execute(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Execute(EventTriggerType::EndDrag, data); }
    void OnDrop(PointerEventData& data) override { Execute(EventTriggerType::Drop, data); }
    void OnScroll(PointerEventData& data) override { Execute(EventTriggerType::Scroll, data); }
    void OnSelect(BaseEventData& data) override { Execute(EventTriggerType::Select, data); }
    void OnDeselect(BaseEventData& data) override { Execute(EventTriggerType::Deselect, data); }
    void OnUpdateSelected(BaseEventData& data) override { Execute(EventTriggerType::UpdateSelected, data); }
    void OnSubmit(BaseEventData& data) override { Execute(EventTriggerType::Submit, data); }
    void OnCancel(BaseEventData& data) override { Execute(EventTriggerType::Cancel, data); }
    void OnMove(AxisEventData& data) override { Execute(EventTriggerType::Move, data); }
    void OnInitializePotentialDrag(PointerEventData& data) override {
        Execute(EventTriggerType::InitializePotentialDrag, data);
    }

    std::vector<std::shared_ptr<Entry>> triggers;
};

/// The trigger that templates carry. It has an event for each kind but scroll, submit and potential drag, and only
/// those three still go through the entries.
class RGUIEventTriggerListener final : public EventsByKind<RGUIEventTrigger> {
public:
    /// Drops every listener and entry. Scripts have no other way to.
    void Release() override;
};

}  // namespace Lightfoot
