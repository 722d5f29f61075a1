#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "client/shell/events/signal.h"
#include "engine/platform/key_code.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {
class Dropdown;
class InputField;
class Selectable;
class Slider;
class Toggle;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// The named signals of an interface. Binders on the controls below raise them, and code listens by name. A name that
/// the template repeats is one signal. The names are fixed once the table is first used.
class UIEventTable final : public Behaviour {
    VELLUM_CLASS(UIEventTable, Behaviour)
public:
    /// Null for an empty or unknown name. It lives as long as the table.
    Signal* GetEventSignal(std::string_view eventName);

    /// An empty handle, whose Dispose does nothing, for an empty or unknown name.
    SignalHandle ListenEvent(std::string_view eventName, SignalDelegate callback);

    /// Unknown names are ignored.
    void ClearEvent(std::string_view eventName);
    void ClearAllEvents();

private:
    void Fields(FieldArchive& archive) override;
    StringMap<Signal>& GetTable();

    std::vector<std::string> events;
    std::optional<StringMap<Signal>> eventTable;
};

/// The base of the components that raise a signal of the nearest event table above them.
class UIEventBind : public Behaviour {
    VELLUM_CLASS(UIEventBind, Behaviour)
public:
    /// Null without a table.
    Signal* FindEvent(std::string_view name);

    /// Takes the nearest table on the object or above it, active or not, unless the template names one.
    void RefreshEventTable();

    const Handle<UIEventTable>& GetEventTable() const { return currentTable; }
    void SetEventTable(const Handle<UIEventTable>& value) { currentTable = value; }

protected:
    UIEventBind() = default;

    void Awake() override { RefreshEventTable(); }
    void Fields(FieldArchive& archive) override;

    /// A signal once found; a name that is not is looked up again at each use.
    class SignalSlot {
    public:
        Signal* Resolve(UIEventBind& binder, std::string_view name);

    private:
        Handle<UIEventTable> table;
        Signal* signal = nullptr;
    };

    /// Raises the signal when there is one.
    void Raise(SignalSlot& slot, std::string_view name, SignalArguments arguments = {});

private:
    Handle<UIEventTable> eventTable;
    Handle<UIEventTable> currentTable;
};

/// Raises its signal when the control of its object is pressed, released or clicked while the control's own switch
/// is on.
class UIEventBindPointer : public UIEventBind, public IEventHandler {
    VELLUM_CLASS(UIEventBindPointer, UIEventBind)
public:
    Signal* GetClickSignal() { return clickSignal.Resolve(*this, eventName); }

    std::string eventName;

protected:
    UIEventBindPointer() = default;

    void Awake() override;
    void Fields(FieldArchive& archive) override;
    void RaiseIfInteractable();

private:
    Handle<Selectable> selectable;
    SignalSlot clickSignal;
};

class UIEventBindClick final : public UIEventBindPointer {
    VELLUM_CLASS(UIEventBindClick, UIEventBindPointer)
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerClick}; }
    void OnPointerClick(PointerEventData& /*data*/) override { RaiseIfInteractable(); }
};

class UIEventBindPressDown final : public UIEventBindPointer {
    VELLUM_CLASS(UIEventBindPressDown, UIEventBindPointer)
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerDown}; }
    void OnPointerDown(PointerEventData& /*data*/) override { RaiseIfInteractable(); }
};

class UIEventBindPressUp final : public UIEventBindPointer {
    VELLUM_CLASS(UIEventBindPressUp, UIEventBindPointer)
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerUp}; }
    void OnPointerUp(PointerEventData& /*data*/) override { RaiseIfInteractable(); }
};

/// Raises one signal on a press and another on a release, whether the control takes input or not.
class UIEventBindTouch final : public UIEventBind, public IEventHandler {
    VELLUM_CLASS(UIEventBindTouch, UIEventBind)
public:
    Signal* GetUIDownEvent() { return pointerDownSignal.Resolve(*this, downEventName); }
    Signal* GetUIUpEvent() { return pointerUpSignal.Resolve(*this, upEventName); }

    EventKinds GetHandledEvents() const override {
        return {EventTriggerType::PointerDown, EventTriggerType::PointerUp};
    }
    void OnPointerDown(PointerEventData& /*data*/) override { Raise(pointerDownSignal, downEventName); }
    void OnPointerUp(PointerEventData& /*data*/) override { Raise(pointerUpSignal, upEventName); }

    std::string downEventName;
    std::string upEventName;

private:
    void Fields(FieldArchive& archive) override;

    SignalSlot pointerDownSignal;
    SignalSlot pointerUpSignal;
};

/// Raises its signal with the new index while it is enabled.
class UIEventBindDropdown final : public UIEventBind {
    VELLUM_CLASS(UIEventBindDropdown, UIEventBind)
public:
    Signal* GetValueChangedSignal() { return valueChangedSignal.Resolve(*this, valueChangedEventName); }

    std::string valueChangedEventName;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;
    void OnValueChanged(int value);

    Handle<Dropdown> dropdown;
    SignalSlot valueChangedSignal;
};

/// Raises one signal with the text as it changes and another when editing ends, while it is enabled.
class UIEventBindInputField final : public UIEventBind {
    VELLUM_CLASS(UIEventBindInputField, UIEventBind)
public:
    Signal* GetValueChangedSignal() { return valueChangedSignal.Resolve(*this, valueChangedEventName); }
    Signal* GetEndEditSignal() { return endEditSignal.Resolve(*this, endEditEventName); }

    std::string valueChangedEventName;
    std::string endEditEventName;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;
    void OnValueChanged(const std::string& text);
    void OnEndEdit(const std::string& text);

    Handle<InputField> inputField;
    SignalSlot valueChangedSignal;
    SignalSlot endEditSignal;
};

class UIEventBindSlider final : public UIEventBind {
    VELLUM_CLASS(UIEventBindSlider, UIEventBind)
public:
    Signal* GetValueChangedSignal() { return valueChangedSignal.Resolve(*this, eventName); }

    std::string eventName;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;
    void OnValueChanged(float value);

    Handle<Slider> slider;
    SignalSlot valueChangedSignal;
};

class UIEventBindToggle final : public UIEventBind {
    VELLUM_CLASS(UIEventBindToggle, UIEventBind)
public:
    Signal* GetValueChangedSignal() { return valueChangedSignal.Resolve(*this, eventName); }

    std::string eventName;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;
    void OnValueChanged(bool value);

    Handle<Toggle> toggle;
    SignalSlot valueChangedSignal;
};

/// Raises a signal for each key that is let go while the input field of its object has the focus.
class UIEventBindInputFieldKey final : public UIEventBind {
    VELLUM_CLASS(UIEventBindInputFieldKey, UIEventBind)
public:
    struct FocusKeyEvent {
        std::string eventName;
        KeyCode keyCode = KeyCode::None;
        /// Found once, as the binder wakes; a name that is not found stays silent.
        Signal* eventSignal = nullptr;
    };

    std::vector<FocusKeyEvent> keyEvents;

private:
    void Awake() override;
    void Update() override;
    void Fields(FieldArchive& archive) override;

    Handle<InputField> inputField;
    Handle<UIEventTable> resolvedTable;
};

}  // namespace Lightfoot::Korbelt
