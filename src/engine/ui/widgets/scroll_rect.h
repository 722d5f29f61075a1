#pragma once

#include "engine/ui/controls/scroll_rect_logic.h"
#include "engine/ui/events/event_handler.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace Vellum {

class Scrollbar;

/// A view onto a larger content, which is dragged, glides, and springs back or stops at its edges.
class ScrollRect : public LayoutController, public IEventHandler, public ScrollRectLogic {
    VELLUM_CLASS(ScrollRect, LayoutController)
public:
    ScrollRect() { ScrollSettings::operator=(Usual()); }

    void SetLayout(int axis) override;

    EventKinds GetHandledEvents() const override { return kHandledEvents; }
    void OnInitializePotentialDrag(PointerEventData& pointer) override { Press(pointer); }
    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override { Drag(pointer); }
    void OnEndDrag(PointerEventData& pointer) override { EndDrag(pointer); }

    /// Raised with the normalized position, once a frame while anything moves.
    Event<Vector2> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    Handle<RectTransform> GetOwnRect() const override { return GetRectTransform(); }
    Bar FindScrollbar(int axis) const override;
    void SetScrollbarActive(int axis, bool isActive) override;
    void RebuildContentLayout() override;
    void AnnounceValue(Vector2 normalizedPosition) override;

private:
    void LateUpdate() override;

    std::array<Handle<Scrollbar>, 2> scrollbars;
};

}  // namespace Vellum
