#pragma once

#include "client/rgui/graphics/graphic/rgui_graphic.h"

namespace Lightfoot {

/// Has no fields, but unlike NoFields is stored as a length.
struct UIBlockItem {};

inline void Fields(RGUIArchive&, UIBlockItem&) {}

/// A graphic that draws nothing and keeps pointers from what lies behind its rectangle.
class RGUIUIBlock final : public RGUIGraphic {
public:
    void OnAwakeInNodeTree() override;
};

/// Passes a click on its node on to the one object that lies next beneath the pointer, as a submit and as a click.
class RGUIPassPointerClickEvent final : public RGUICom {
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& pointer) override;

private:
    void PassEventDown(PointerEventData& pointer, EventTriggerType kind);

    bool passing = false;
};

}  // namespace Lightfoot
