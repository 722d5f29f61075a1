/*
 * Joins the selectable's states and event handling to the scrollbar logic, which holds the value
 * and the handle. Input arrives through the event overrides, and a changed value leaves through
 * AnnounceValue, which raises the public event.
 */
#pragma once

#include "engine/ui/controls/scrollbar_logic.h"
#include "engine/ui/widgets/selectable.h"

namespace Vellum {

/// A handle that is dragged, paged or stepped along a track.
class Scrollbar : public Selectable, public ScrollbarLogic {
    VELLUM_CLASS(Scrollbar, Selectable)
public:
    EventKinds GetHandledEvents() const override;
    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerUp(PointerEventData& pointer) override;
    void OnInitializePotentialDrag(PointerEventData& pointer) override;
    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnMove(AxisEventData& move) override;

    Event<float> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;
    void AnnounceValue() override;

private:
    // The routine of the latest press, or None before the first one.
    RoutineId clickRepeat = RoutineId::None;
};

}  // namespace Vellum
