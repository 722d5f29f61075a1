/*
 * Wraps the slider logic, which holds the bounds, the parts and the value, as a selectable
 * control. The setters for bounds, direction and parts all pass through Configure, which stores
 * the setting and then sets the current value again. That one path keeps value, display and event
 * in step, so a new setting belongs on it too.
 */
#pragma once

#include "engine/ui/controls/slider_logic.h"
#include "engine/ui/widgets/selectable.h"

namespace Vellum {

/// A value between two bounds, shown by a fill and a handle and changed by pressing and dragging.
class Slider : public Selectable {
    VELLUM_CLASS(Slider, Selectable)
public:
    Slider();

    float GetValue() const { return logic.value; }
    void SetValue(float value);
    // Shows the value but leaves onValueChanged silent.
    void SetValueWithoutNotify(float value);
    float GetNormalizedValue() const { return logic.GetNormalizedValue(); }
    // Converts from the normalized scale to the slider's bounds first, then follows SetValue,
    // event included.
    void SetNormalizedValue(float value) { SetValue(logic.ValueAt(value)); }

    // These three bring the value into line at once.
    float GetMinValue() const { return logic.minValue; }
    void SetMinValue(float value) { Configure(logic.minValue, value); }
    float GetMaxValue() const { return logic.maxValue; }
    void SetMaxValue(float value) { Configure(logic.maxValue, value); }
    bool IsWholeNumbers() const { return logic.wholeNumbers; }
    void SetWholeNumbers(bool value) { Configure(logic.wholeNumbers, value); }

    SliderDirection GetDirection() const { return logic.direction; }
    void SetDirection(SliderDirection value) { Configure(logic.direction, value); }
    const Handle<RectTransform>& GetFillRect() const { return logic.fillRect; }
    void SetFillRect(const Handle<RectTransform>& value) { Configure(logic.fillRect, value); }
    const Handle<RectTransform>& GetHandleRect() const { return logic.handleRect; }
    void SetHandleRect(const Handle<RectTransform>& value) { Configure(logic.handleRect, value); }

    EventKinds GetHandledEvents() const override;
    void OnPointerDown(PointerEventData& pointer) override;
    void OnInitializePotentialDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;

    Event<float> onValueChanged;

protected:
    void OnEnable() override;
    void Fields(FieldArchive& archive) override;

private:
    // The setting must be stored first, as SetValue works with the new one. With a value of 8,
    // lowering the maximum from 10 to 5 stores the 5 and then passes the 8 through SetValue again,
    // which brings it into line and tells listeners that it changed.
    template <class Value>
    void Configure(Value& setting, const Value& value) {
        setting = value;
        SetValue(logic.value);
    }

    void ShowValue();

    // Written to directly only by the constructor and by Fields; OnEnable then brings loaded
    // values into line.
    SliderLogic logic;
};

}  // namespace Vellum
