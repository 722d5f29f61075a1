/*
 * Declares a scrollbar that joins the node tree's callbacks to the engine's ScrollbarLogic,
 * together with the record it is loaded from. The logic holds the value and reports changes
 * through AnnounceValue, which passes them on to onValueChanged. A scroll rect subscribes there
 * for as long as it is enabled.
 */
#pragma once

#include "client/rgui/controls/selectables/rgui_selectable.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/controls/scrollbar_logic.h"

namespace Lightfoot {

struct ScrollbarItem {
    bool interactable = true;
    ScrollbarLogic::Direction direction = ScrollbarLogic::Direction::LeftToRight;
    int16_t handleRectLinkID = -1;
    int32_t numberOfSteps = 0;
    float value = 0.0f;
    float size = ScrollbarLogic::kDefaultSize;
};

void Fields(RGUIArchive& archive, ScrollbarItem& item);

/// A handle that is dragged, paged or stepped along a track.
class RGUIScrollbar final : public RGUISelectable, public ScrollbarLogic {
public:
    void GetInspectorInfo(bool& interactable, Direction& dir, Handle<GameObject>& handleRect, float& value, float& size,
                          int& numOfSteps) const;
    // The repeat runs on the node's entity rather than in this object, so both release and
    // disabling have to stop it.
    void Release() override { Behaviour::StopRoutine(clickRepeat); }
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override { UpdateVisuals(); }
    void OnDisableInNodeTree() override { Behaviour::StopRoutine(clickRepeat); }
    void OnControlLayout() override { UpdateVisuals(); }
    void OnRender() override;

    EventKinds GetHandledEvents() const override;
    void OnPointerDown(PointerEventData& pointer) override;
    // Takes a release of any button, even when the control no longer accepts input, so the pressed
    // state cannot stick.
    void OnPointerUp(PointerEventData&) override { isPointerDownAndNotDragging = false; }
    // Lets the handle follow from the first movement instead of waiting for the drag threshold.
    void OnInitializePotentialDrag(PointerEventData& pointer) override { pointer.useDragThreshold = false; }
    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnMove(AxisEventData& move) override;

    Event<float> onValueChanged;

private:
    void AnnounceValue() override { onValueChanged.Invoke(value); }

    int handleRectLinkID = -1;
    RoutineId clickRepeat = RoutineId::None;
};

}  // namespace Lightfoot
