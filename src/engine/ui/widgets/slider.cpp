/*
 * Turns presses and drags into values by way of the slider logic, then shows the result on the
 * fill and the handle. Every change goes through SetValue, which raises the event, or
 * SetValueWithoutNotify, which does not. Both refresh the parts even when the value stays the
 * same.
 */
#include "engine/ui/widgets/slider.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/widgets/image.h"

namespace Vellum {

Slider::Slider() {
    logic.maxValue = 1.0f;
}

void Slider::SetValue(float value) {
    const bool isNew = logic.SetValue(value);
    // Not tied to isNew, since a changed direction or part has to be shown although the value is
    // the same. It also comes before the event, so listeners find the parts up to date.
    ShowValue();
    if (isNew) {
        GuardedInvoke(onValueChanged, GetValue());
    }
}

void Slider::SetValueWithoutNotify(float value) {
    logic.SetValue(value);
    ShowValue();
}

void Slider::ShowValue() {
    const Handle<Image> image = logic.fillRect ? logic.fillRect->GetGameObject()->GetComponent<Image>() : nullptr;
    // A filled image shows the value by its fill amount, so a normalized value of 0.25 fills a
    // quarter of it. PlaceParts is then told not to size the fill as well.
    const bool isFilledImage = image && image->GetType() == ImageType::Filled;
    if (isFilledImage) {
        image->SetFillAmount(GetNormalizedValue());
    }
    logic.PlaceParts(!isFilledImage);
}

EventKinds Slider::GetHandledEvents() const {
    return Selectable::GetHandledEvents().With({EventTriggerType::InitializePotentialDrag, EventTriggerType::Drag});
}

void Slider::OnPointerDown(PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    if (Accepts(pointer)) {
        // When the logic finds no value for the pointer, the current one is set again.
        SetValue(logic.Press(pointer).value_or(GetValue()));
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        pointer.useDragThreshold = false;
    }
}

void Slider::OnDrag(PointerEventData& pointer) {
    if (Accepts(pointer)) {
        SetValue(logic.Drag(pointer).value_or(GetValue()));
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a loaded value into line and shows it without telling listeners, as enabling is not a
    // change by the user.
    SetValueWithoutNotify(GetValue());
}

void Slider::Fields(FieldArchive& archive) {
    Selectable::Fields(archive);
    archive.Value("fillRect", logic.fillRect);
    archive.Value("handleRect", logic.handleRect);
    archive.Value("direction", logic.direction);
    archive.Value("minValue", logic.minValue);
    archive.Value("maxValue", logic.maxValue);
    archive.Value("wholeNumbers", logic.wholeNumbers);
    archive.Value("value", logic.value);
}

}  // namespace Vellum
