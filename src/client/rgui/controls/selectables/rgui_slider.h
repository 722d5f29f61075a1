#pragma once

#include "client/rgui/controls/selectables/rgui_selectable.h"
#include "engine/ui/controls/slider_logic.h"

namespace Lightfoot {

class RGUIImage;

struct SliderItem {
    bool interactable = true;
    int16_t fillRectLinkId = -1;
    int16_t handleRectLinkId = -1;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};

void Fields(RGUIArchive& archive, SliderItem& item);

/// A value between two bounds, changed by pressing and dragging. Its fill and handle follow in the next update or
/// layout pass.
class RGUISlider final : public RGUISelectable {
public:
    float GetValue() const { return logic.value; }
    /// The nodes are those of the fill and handle rectangles, null when there is none.
    void GetInspectorInfo(bool& interactable, SliderDirection& direction, RGUINode*& fillRectNode,
                          RGUINode*& handleRectNode, float& minValue, float& maxValue, bool& wholeNumbers,
                          float& value) const;
    void SetValue(float input, bool sendCallback = true);

    // A new bound leaves the value alone until that is next set.
    float GetMinValue() const { return logic.minValue; }
    void SetMinValue(float value) { logic.minValue = value; }
    float GetMaxValue() const { return logic.maxValue; }
    void SetMaxValue(float value) { logic.maxValue = value; }

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;
    void OnControlLayout() override { ExcuteUpdateVirtualsShow(); }

    EventKinds GetHandledEvents() const override;
    void OnPointerDown(PointerEventData& pointer) override;
    void OnInitializePotentialDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;

    Event<float> valueChangedEvent;

private:
    void Follow(std::optional<float> wantedValue);
    void ExcuteUpdateVirtualsShow();

    SliderLogic logic;
    int fillRectLinkId = -1;
    int handleRectLinkId = -1;
    Ref<RGUIImage> fillImage;
    bool valueIsDirty = false;
};

}  // namespace Lightfoot
