/*
 * Gives script types the members of an input field or a dropdown, whichever class hosts that
 * logic. The two templates run once per host type on that host's binding, while BindDropdownEvent
 * registers one class that the dropdown hosts share through onValueChanged.
 */
#pragma once

#include "engine/ui/fields/dropdown_logic.h"
#include "engine/ui/fields/input_field_logic.h"
#include "script/script_registry.h"

// The script members that all hosts of the input field's and the dropdown's logic have.

namespace Lightfoot {

template <std::derived_from<InputFieldLogic> Host>
void BindInputFieldMembers(ScriptBinding<Host> binding) {
    // Text goes in through SetText, which filters it and raises the event, but characterLimit is a
    // plain field whose writing runs no code. A text of 10 units therefore stays at 10 when the
    // limit becomes 5, until the text is next set.
    binding.Property("text", &Host::GetText, [](Host& field, const std::string& text) { field.SetText(text); })
        .Describe(
            "the text; setting it drops what the line type and the character limit do not allow, and raises "
            "onValueChanged.")
        .Property("isFocused", &Host::IsFocused)
        .Describe("whether the field has the focus and takes the keys.")
        .Field("characterLimit", &Host::characterLimit)
        .Describe(
            "the most UTF-16 units that the text may hold, below 1 for no limit; a new limit leaves the present text "
            "alone.")
        .Event("onValueChanged", &Host::onValueChanged)
        .Describe("raised with the text whenever it changes.")
        .Event("onEndEdit", &Host::onEndEdit)
        .Describe("raised with the text when the field gives up the focus; a cancel first puts back the text it had.");
}

/// Once, for every host.
inline void BindDropdownEvent(ScriptRegistry& registry) {
    using Listener = DropdownEvent::Listener;
    // AddListener moves the listener into the event, whereas RemoveListener needs just its id.
    // Removal works only if the Listener made from a script function carries the same id each time
    // that function is passed.
    registry.Class<DropdownEvent>("Vellum.DropdownEvent")
        .Describe(
            "Raised with a dropdown's new value. A dropdown can be given another one, which silences the listeners of "
            "the first.")
        .Constructor<>()
        .Describe("a new event without listeners.")
        .Method("AddListener", [](DropdownEvent& event, Listener listener) { event.Add(std::move(listener)); })
        .Describe("adds a function called with the new value.")
        .Method("RemoveListener",
                [](DropdownEvent& event, const Listener& listener) { event.Remove(listener.GetId()); })
        .Describe("removes a function that was added.")
        .Method("RemoveAllListeners", [](DropdownEvent& event) { event.Clear(); })
        .Describe("removes every listener.");
}

template <std::derived_from<DropdownLogic> Host>
void BindDropdownMembers(ScriptBinding<Host> binding) {
    // With three options, setting 7 chooses index 2 and setting -1 chooses 0. Reading
    // onValueChanged gives a DropdownEvent, whose script members come from BindDropdownEvent.
    binding.Property("value", &Host::GetValue, [](Host& dropdown, int value) { dropdown.SetValue(value); })
        .Describe(
            "the index of the chosen option, from 0; setting it clamps it to the options and raises the event, and "
            "does nothing while there are none.")
        .Property("onValueChanged", &Host::GetOnValueChangedEvent, &Host::SetOnValueChangedEvent)
        .Describe("the event raised with the new value; nil is refused with an error.")
        .Method("AddOptions", &Host::AddOptions)
        .Describe("adds options with the given texts after those there are.")
        .Method("ClearOptions", &Host::ClearOptions)
        .Describe("removes every option.");
}

}  // namespace Lightfoot
