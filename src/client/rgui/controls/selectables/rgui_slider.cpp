/*
 * Keeps a slider's value in SliderLogic and shows it through a fill and a handle. Presses and
 * drags yield a wanted value, which Follow hands to SetValue. A change raises the event at once
 * but only marks the visuals dirty; the next update or layout pass places them. Updates run only
 * while the slider is enabled.
 */
#include "client/rgui/controls/selectables/rgui_slider.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/graphics/images/rgui_image.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, SliderItem& item) {
    archive.Value("interactable", item.interactable);
    archive.Link("fillRect", item.fillRectLinkId);
    archive.Link("handleRect", item.handleRectLinkId);
    archive.Value("direction", item.direction);
    archive.Value("minValue", item.minValue);
    archive.Value("maxValue", item.maxValue);
    archive.Value("wholeNumbers", item.wholeNumbers);
    archive.Value("value", item.value);
}

void RGUISlider::SetValue(float input, bool sendCallback) {
    // When the logic reports no change, nothing is marked dirty and no listener is called.
    if (!logic.SetValue(input)) {
        return;
    }
    // Deferring the visuals merges changes. With bounds 0 and 1, setting 0.3 and then 0.6 before
    // an update raises two events but places the parts once, at 0.6. Listeners therefore run
    // before the parts have moved.
    valueIsDirty = true;
    RGUINodeTree::SetDirty(node);
    if (sendCallback) {
        valueChangedEvent.Invoke(logic.value);
    }
}

void RGUISlider::ReadInPool(int index) {
    const auto& item = GetItem<SliderItem>(index);
    interactable = item.interactable;
    fillRectLinkId = item.fillRectLinkId;
    handleRectLinkId = item.handleRectLinkId;
    logic.direction = item.direction;
    logic.minValue = item.minValue;
    logic.maxValue = item.maxValue;
    logic.wholeNumbers = item.wholeNumbers;
    // Stored directly, without an event. OnEnableInNodeTree later passes it through SetValue, also
    // silently.
    logic.value = item.value;
}

void RGUISlider::OnLinkInNodeTree() {
    logic.fillRect = node->GetLinkRect(fillRectLinkId);
    logic.handleRect = node->GetLinkRect(handleRectLinkId);
    // Uses the fill rectangle's link, so it is null when that node has no image.
    fillImage = node->GetLinkCom<RGUIImage>(fillRectLinkId, ComType::Image);
}

void RGUISlider::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
    SetValue(logic.value, false);
}

void RGUISlider::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

void RGUISlider::OnUpdate() {
    // The flag is cleared before the parts are placed, so a change made meanwhile is kept for the
    // next update. A flag set while the slider is disabled waits until updates resume.
    if (std::exchange(valueIsDirty, false)) {
        ExcuteUpdateVirtualsShow();
    }
}

EventKinds RGUISlider::GetHandledEvents() const {
    return RGUISelectable::GetHandledEvents().With({EventTriggerType::InitializePotentialDrag, EventTriggerType::Drag});
}

void RGUISlider::OnPointerDown(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        Follow(logic.Press(pointer));
    }
}

void RGUISlider::OnInitializePotentialDrag(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        pointer.useDragThreshold = false;
    }
}

void RGUISlider::OnDrag(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        Follow(logic.Drag(pointer));
    }
}

void RGUISlider::Follow(std::optional<float> wantedValue) {
    // An empty result means the pointer gave no new value, and the current one stays.
    if (wantedValue) {
        SetValue(*wantedValue);
    }
}

void RGUISlider::ExcuteUpdateVirtualsShow() {
    // A filled image shows the value by its fill amount: bounds 0 and 10 with value 4 give 0.4.
    // PlaceParts is then passed false; with any other fill, or none, it is passed true.
    const bool isFilledImage = fillImage && fillImage->GetImageType() == ImageType::Filled;
    if (isFilledImage) {
        fillImage->SetFillAmount(logic.GetNormalizedValue());
    }
    logic.PlaceParts(!isFilledImage);
}

void RGUISlider::GetInspectorInfo(bool& interactable, SliderDirection& direction, RGUINode*& fillRectNode,
                                  RGUINode*& handleRectNode, float& minValue, float& maxValue, bool& wholeNumbers,
                                  float& value) const {
    const auto nodeOf = [](const Handle<RectTransform>& rect) {
        return rect ? RGUINodeTree::GetNodeInGo(rect->GetGameObject()) : nullptr;
    };
    interactable = this->interactable;
    direction = logic.direction;
    fillRectNode = nodeOf(logic.fillRect);
    handleRectNode = nodeOf(logic.handleRect);
    minValue = logic.minValue;
    maxValue = logic.maxValue;
    wholeNumbers = logic.wholeNumbers;
    value = logic.value;
}

}  // namespace Lightfoot
