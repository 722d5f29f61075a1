#pragma once

#include "engine/ui/fields/dropdown_logic.h"
#include "engine/ui/fields/input_field_logic.h"
#include "script/script_registry.h"

// The script members that all hosts of the input field's and the dropdown's logic have.

namespace Lightfoot {

template <std::derived_from<InputFieldLogic> Host>
void BindInputFieldMembers(ScriptBinding<Host> binding) {
    binding.Property("text", &Host::GetText, [](Host& field, const std::string& text) { field.SetText(text); })
        .Property("isFocused", &Host::IsFocused)
        .Field("characterLimit", &Host::characterLimit)
        .Event("onValueChanged", &Host::onValueChanged)
        .Event("onEndEdit", &Host::onEndEdit);
}

/// Once, for every host.
inline void BindDropdownEvent(ScriptRegistry& registry) {
    using Listener = DropdownEvent::Listener;
    registry.Class<DropdownEvent>("Vellum.DropdownEvent")
        .Constructor<>()
        .Method("AddListener", [](DropdownEvent& event, Listener listener) { event.Add(std::move(listener)); })
        .Method("RemoveListener",
                [](DropdownEvent& event, const Listener& listener) { event.Remove(listener.GetId()); })
        .Method("RemoveAllListeners", [](DropdownEvent& event) { event.Clear(); });
}

template <std::derived_from<DropdownLogic> Host>
void BindDropdownMembers(ScriptBinding<Host> binding) {
    binding.Property("value", &Host::GetValue, [](Host& dropdown, int value) { dropdown.SetValue(value); })
        .Property("onValueChanged", &Host::GetOnValueChangedEvent, &Host::SetOnValueChangedEvent)
        .Method("AddOptions", &Host::AddOptions)
        .Method("ClearOptions", &Host::ClearOptions);
}

}  // namespace Lightfoot
