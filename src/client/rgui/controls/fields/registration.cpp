/*
 * Registers the input field, the dropdowns and their companions twice over: as rows of the
 * component table, and as classes for scripts. The two functions are independent, and only three
 * of the components get a script class here.
 */
#include "client/rgui/controls/fields/registration.h"

#include "client/rgui/controls/fields/rgui_dropdown.h"
#include "client/rgui/controls/fields/rgui_input_field.h"
#include "client/rgui/controls/fields/rgui_webgl_input.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "script/engine/field_bindings.h"

namespace Lightfoot {

void RegisterRGUIFieldComs() {
    using Table = RGUIComTable;
    Table::Add<RGUIInputField, InputFieldItem>(ComType::InputField).Key("Vellum.InputField");
    Table::Add<RGUITextInputLimitChar, TextInputLimitCharItem>(ComType::TextInputLimitChar);
    Table::Add<RGUIWebGLInput>(ComType::WebGLInput);
    Table::Add<RGUIWebGLInputMobile>(ComType::WebGLInputMobile);
    Table::Add<RGUIWXInputField>(ComType::WXInputField);
    // Mind the capitals: RGUIDropDownItem is this row's data, while RGUIDropdownItem, in the last
    // row, is a component.
    Table::Add<RGUIDropdown, RGUIDropDownItem>(ComType::DropDown).Key("Vellum.Dropdown");
    // Vellum.Dropdown is already the key of the plain dropdown, so this row names it only as a
    // fallback.
    Table::Add<RGUIDropdownEx, RGUIDropDownExItem>(ComType::DropDownEx)
        .Key("DropdownEx")
        .FallbackKey("Vellum.Dropdown");
    Table::Add<RGUIDropdownItem>(ComType::DropDownItem);
}

// RGUISelectable must be registered before this runs.
void BindRGUIFields(ScriptRegistry& registry) {
    BindInputFieldMembers(
        registry.Class<RGUIInputField, RGUISelectable>("RGUIInputField")
            .Describe(
                "Text entry, shown through a linked text, with a second one as its placeholder while it is empty."));
    BindDropdownMembers(registry.Class<RGUIDropdown, RGUISelectable>("RGUIDropdown")
                            .Describe("An option picker that opens a list of its options."));
    registry.Class<RGUIDropdownEx, RGUIDropdown>("RGUIDropdownEx")
        .Describe("A dropdown that shows one set of nodes and hides another for as long as its list exists.");
}

}  // namespace Lightfoot
