#pragma once

#include <variant>
#include <vector>

#include "base/event.h"
#include "client/rgui/core/components/rgui_com.h"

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
class RGUIEventTriggerListener final : public RGUIEventTrigger {
public:
    using PointerEvent = Event<const PointerEventData&>;
    using BaseEvent = Event<const BaseEventData&>;
    using AxisEvent = Event<const AxisEventData&>;

    /// Drops every listener and entry. Scripts have no other way to.
    void Release() override;

    void OnPointerEnter(PointerEventData& data) override { PointerEnterEvent.Invoke(data); }
    void OnPointerExit(PointerEventData& data) override { PointerExitEvent.Invoke(data); }
    void OnPointerDown(PointerEventData& data) override { PointerDownEvent.Invoke(data); }
    void OnPointerUp(PointerEventData& data) override { PointerUpEvent.Invoke(data); }
    void OnPointerClick(PointerEventData& data) override { PointerClickEvent.Invoke(data); }
    void OnBeginDrag(PointerEventData& data) override { BeginDragEvent.Invoke(data); }
    void OnDrag(PointerEventData& data) override { DragEvent.Invoke(data); }
    void OnEndDrag(PointerEventData& data) override { EndDragEvent.Invoke(data); }
    void OnDrop(PointerEventData& data) override { DropEvent.Invoke(data); }
    void OnSelect(BaseEventData& data) override { SelectEvent.Invoke(data); }
    void OnDeselect(BaseEventData& data) override { DeselectEvent.Invoke(data); }
    void OnUpdateSelected(BaseEventData& data) override { UpdateSelectedEvent.Invoke(data); }
    void OnCancel(BaseEventData& data) override { CancelEvent.Invoke(data); }
    void OnMove(AxisEventData& data) override { MoveEvent.Invoke(data); }

    PointerEvent PointerEnterEvent;
    PointerEvent PointerExitEvent;
    PointerEvent PointerDownEvent;
    PointerEvent PointerUpEvent;
    PointerEvent PointerClickEvent;
    PointerEvent BeginDragEvent;
    PointerEvent DragEvent;
    PointerEvent EndDragEvent;
    PointerEvent DropEvent;
    BaseEvent SelectEvent;
    BaseEvent DeselectEvent;
    BaseEvent UpdateSelectedEvent;
    BaseEvent CancelEvent;
    AxisEvent MoveEvent;
};

}  // namespace Lightfoot
