#pragma once

#include <concepts>

#include "base/event.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {

/// Turns the events that reach a handler into calls of the listeners subscribed to that kind: one event for each kind
/// but scroll, submit and a potential drag, which go on to `Handler`'s own methods. The listener of the engine's
/// interface and the trigger listener of RGUI are both such a handler. Main thread only.
template <std::derived_from<IEventHandler> Handler>
class EventsByKind : public Handler {
public:
    using PointerEvent = Event<const PointerEventData&>;
    using BaseEvent = Event<const BaseEventData&>;
    using AxisEvent = Event<const AxisEventData&>;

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

    /// Removes every listener of every kind.
    void ClearKindEvents() {
        for (PointerEvent* event : {&PointerEnterEvent, &PointerExitEvent, &PointerDownEvent, &PointerUpEvent,
                                    &PointerClickEvent, &BeginDragEvent, &DragEvent, &EndDragEvent, &DropEvent}) {
            event->Clear();
        }
        for (BaseEvent* event : {&SelectEvent, &DeselectEvent, &UpdateSelectedEvent, &CancelEvent}) {
            event->Clear();
        }
        MoveEvent.Clear();
    }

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

}  // namespace Vellum
