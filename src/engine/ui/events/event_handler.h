#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/ui/events/event_data.h"

namespace Vellum {

LIGHTFOOT_ENUM(EventTriggerType, int, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop,
               Scroll, UpdateSelected, Select, Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag, Submit,
               Cancel);

/// A set of kinds of event.
class EventKinds {
public:
    constexpr EventKinds(std::initializer_list<EventTriggerType> kinds = {}) {
        for (const EventTriggerType kind : kinds) {
            bits |= BitOf(kind);
        }
    }

    static constexpr EventKinds All() { return FromBits(UINT32_MAX); }

    /// These kinds and those: what a subclass adds to the kinds of its base.
    constexpr EventKinds With(EventKinds others) const { return FromBits(bits | others.bits); }
    constexpr bool Contains(EventTriggerType kind) const { return (bits & BitOf(kind)) != 0; }

private:
    static constexpr uint32_t BitOf(EventTriggerType kind) { return 1u << ToUnderlying(kind); }

    static constexpr EventKinds FromBits(uint32_t bits) {
        EventKinds kinds;
        kinds.bits = bits;
        return kinds;
    }

    uint32_t bits = 0;
};

/// Receives interface events: a behaviour, or a plain object that a handler provider hands out.
class IEventHandler {
public:
    /// Only these kinds are delivered, and they do not go on to the object's ancestors, whatever is done with them.
    virtual EventKinds GetHandledEvents() const = 0;

    /// Asked just before each delivery, since an earlier handler of the same event may have switched this one off or
    /// released it. A behaviour need not say: the event system looks for itself.
    virtual bool IsReceivingEvents() const { return true; }

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}

    virtual void OnSelect(BaseEventData&) {}
    virtual void OnDeselect(BaseEventData&) {}
    virtual void OnUpdateSelected(BaseEventData&) {}
    virtual void OnSubmit(BaseEventData&) {}
    virtual void OnCancel(BaseEventData&) {}
    virtual void OnMove(AxisEventData&) {}

protected:
    ~IEventHandler() = default;
};

}  // namespace Vellum
