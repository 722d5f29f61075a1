/*
 * Turns input on interface controls into signals that code listens to by name. The table builds
 * its map from the archived name list on first use and adds no name afterwards, so pointers to its
 * signals last as long as it does. Binders settle on a table in Awake; control callbacks then go
 * through Raise, which resolves the name and invokes the signal, or does nothing when there is
 * none. The key binder differs: it looks its signals up once in Awake and polls the keys in
 * Update.
 */
#include "client/korbelt/ui_event_table.h"

#include "base/log.h"
#include "client/shell/objects/object_extensions.h"
#include "engine/platform/input.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/fields/dropdown.h"
#include "engine/ui/fields/input_field.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"

namespace Lightfoot::Korbelt {

// eventSignal is left out, since Awake looks it up in the table.
static void Fields(FieldArchive& archive, UIEventBindInputFieldKey::FocusKeyEvent& event) {
    archive.Value("eventName", event.eventName);
    archive.Value("keyCode", event.keyCode);
}

void UIEventTable::Fields(FieldArchive& archive) {
    archive.Value("events", events);
}

StringMap<Signal>& UIEventTable::GetTable() {
    if (!eventTable) {
        eventTable.emplace();
        for (const std::string& name : events) {
            eventTable->try_emplace(name);
        }
        // The map holds the names from here on. Filling the list again later adds no signal,
        // because the map is built only once.
        events = {};
    }
    return *eventTable;
}

Signal* UIEventTable::GetEventSignal(std::string_view eventName) {
    if (eventName.empty()) {
        return nullptr;
    }
    // GetTable has to run first: it fills the optional that the next line dereferences.
    const auto found = GetTable().find(eventName);
    return found != eventTable->end() ? &found->second : nullptr;
}

SignalHandle UIEventTable::ListenEvent(std::string_view eventName, SignalDelegate callback) {
    Signal* signal = GetEventSignal(eventName);
    return signal ? signal->Add(std::move(callback)) : SignalHandle();
}

void UIEventTable::ClearEvent(std::string_view eventName) {
    if (Signal* signal = GetEventSignal(eventName)) {
        // Drops the listeners but keeps the map entry, so pointers that binders have cached stay
        // valid.
        signal->Clear();
    }
}

void UIEventTable::ClearAllEvents() {
    for (auto& [name, signal] : GetTable()) {
        signal.Clear();
    }
}

Signal* UIEventBind::FindEvent(std::string_view name) {
    return currentTable ? currentTable->GetEventSignal(name) : nullptr;
}

// A table found by the search is stored in eventTable, so later calls can reuse it. currentTable
// is overwritten each time, so a table given to SetEventTable before Awake is replaced here.
void UIEventBind::RefreshEventTable() {
    if (!eventTable) {
        eventTable = ComponentExtensions::GetComponentInParentHard<UIEventTable>(*this);
    }
    currentTable = eventTable;
}

void UIEventBind::Fields(FieldArchive& archive) {
    archive.Value("eventTable", eventTable);
}

Signal* UIEventBind::SignalSlot::Resolve(UIEventBind& binder, std::string_view name) {
    // The table keeps its signals for its life, so a cached one is good while that table is the binder's.
    if (!signal || !table || table != binder.GetEventTable()) {
        // The test above ignores the name: once a signal is found, a changed name takes effect
        // only when the table changes too.
        signal = binder.FindEvent(name);
        table = signal ? binder.GetEventTable() : nullptr;
    }
    return signal;
}

void UIEventBind::Raise(SignalSlot& slot, std::string_view name, SignalArguments arguments) {
    if (Signal* signal = slot.Resolve(*this, name)) {
        signal->Invoke(arguments);
    }
}

void UIEventBindPointer::Awake() {
    UIEventBind::Awake();
    selectable = GetGameObject()->GetComponent<Selectable>();
}

void UIEventBindPointer::Fields(FieldArchive& archive) {
    UIEventBind::Fields(archive);
    archive.Value("eventName", eventName);
}

// Without a Selectable on the object there is nothing to ask, so the signal is raised
// unconditionally.
void UIEventBindPointer::RaiseIfInteractable() {
    if (!selectable || selectable->GetInteractable()) {
        Raise(clickSignal, eventName);
    }
}

void UIEventBindTouch::Fields(FieldArchive& archive) {
    UIEventBind::Fields(archive);
    archive.Value("downEventName", downEventName);
    archive.Value("upEventName", upEventName);
}

void UIEventBindDropdown::Awake() {
    UIEventBind::Awake();
    dropdown = GetGameObject()->GetComponent<Dropdown>();
}

// OnDisable removes this same object and method, so the two must stay a pair. The control comes
// from Awake; if the object has none, nothing is subscribed. The input field, slider and toggle
// binders follow the same pattern.
void UIEventBindDropdown::OnEnable() {
    if (dropdown) {
        dropdown->GetOnValueChanged().Add(this, &UIEventBindDropdown::OnValueChanged);
    }
}

void UIEventBindDropdown::OnDisable() {
    if (dropdown) {
        dropdown->GetOnValueChanged().Remove(this, &UIEventBindDropdown::OnValueChanged);
    }
}

void UIEventBindDropdown::Fields(FieldArchive& archive) {
    UIEventBind::Fields(archive);
    archive.Value("valueChangedEventName", valueChangedEventName);
}

void UIEventBindDropdown::OnValueChanged(int value) {
    // The std::any holds an int, and std::any_cast must name exactly that type: asking for a long
    // value throws. The array lives only until this method returns.
    const std::any arguments[] = {value};
    Raise(valueChangedSignal, valueChangedEventName, arguments);
}

void UIEventBindInputField::Awake() {
    UIEventBind::Awake();
    inputField = GetGameObject()->GetComponent<InputField>();
}

void UIEventBindInputField::OnEnable() {
    if (inputField) {
        inputField->onValueChanged.Add(this, &UIEventBindInputField::OnValueChanged);
        inputField->onEndEdit.Add(this, &UIEventBindInputField::OnEndEdit);
    }
}

void UIEventBindInputField::OnDisable() {
    if (inputField) {
        inputField->onValueChanged.Remove(this, &UIEventBindInputField::OnValueChanged);
        inputField->onEndEdit.Remove(this, &UIEventBindInputField::OnEndEdit);
    }
}

void UIEventBindInputField::Fields(FieldArchive& archive) {
    UIEventBind::Fields(archive);
    archive.Value("valueChangedEventName", valueChangedEventName);
    archive.Value("endEditEventName", endEditEventName);
}

void UIEventBindInputField::OnValueChanged(const std::string& text) {
    // The std::any holds its own std::string copy of the text.
    const std::any arguments[] = {text};
    Raise(valueChangedSignal, valueChangedEventName, arguments);
}

void UIEventBindInputField::OnEndEdit(const std::string& text) {
    const std::any arguments[] = {text};
    Raise(endEditSignal, endEditEventName, arguments);
}

void UIEventBindSlider::Awake() {
    UIEventBind::Awake();
    slider = GetGameObject()->GetComponent<Slider>();
}

void UIEventBindSlider::OnEnable() {
    if (slider) {
        slider->onValueChanged.Add(this, &UIEventBindSlider::OnValueChanged);
    }
}

void UIEventBindSlider::OnDisable() {
    if (slider) {
        slider->onValueChanged.Remove(this, &UIEventBindSlider::OnValueChanged);
    }
}

void UIEventBindSlider::Fields(FieldArchive& archive) {
    UIEventBind::Fields(archive);
    archive.Value("eventName", eventName);
}

void UIEventBindSlider::OnValueChanged(float value) {
    // Held as a float, so a cast to double fails.
    const std::any arguments[] = {value};
    Raise(valueChangedSignal, eventName, arguments);
}

void UIEventBindToggle::Awake() {
    UIEventBind::Awake();
    toggle = GetGameObject()->GetComponent<Toggle>();
}

void UIEventBindToggle::OnEnable() {
    if (toggle) {
        toggle->onValueChanged.Add(this, &UIEventBindToggle::OnValueChanged);
    }
}

void UIEventBindToggle::OnDisable() {
    if (toggle) {
        toggle->onValueChanged.Remove(this, &UIEventBindToggle::OnValueChanged);
    }
}

void UIEventBindToggle::Fields(FieldArchive& archive) {
    UIEventBind::Fields(archive);
    archive.Value("eventName", eventName);
}

void UIEventBindToggle::OnValueChanged(bool value) {
    const std::any arguments[] = {value};
    Raise(valueChangedSignal, eventName, arguments);
}

void UIEventBindInputFieldKey::Awake() {
    UIEventBind::Awake();
    inputField = GetGameObject()->GetComponent<InputField>();
    // Remembers which table the pointers below come from. A later SetEventTable changes neither it
    // nor them.
    resolvedTable = GetEventTable();
    for (FocusKeyEvent& event : keyEvents) {
        event.eventSignal = FindEvent(event.eventName);
        if (!event.eventSignal) {
            Log::Warning("Can not find event: {0}", event.eventName);
        }
    }
}

void UIEventBindInputFieldKey::Update() {
    // The raw signal pointers belong to resolvedTable, so it is tested before they are used.
    if (!inputField || !inputField->IsFocused() || !resolvedTable) {
        return;
    }
    for (const FocusKeyEvent& event : keyEvents) {
        // Focus counts at the release, so a key pressed before the field gained focus still raises
        // its signal. Two entries with the same key both raise, in list order.
        if (event.eventSignal && Input::GetKeyUp(event.keyCode)) {
            event.eventSignal->Invoke();
        }
    }
}

void UIEventBindInputFieldKey::Fields(FieldArchive& archive) {
    UIEventBind::Fields(archive);
    archive.Value("keyEvents", keyEvents);
}

}  // namespace Lightfoot::Korbelt
