// Prints the script reference. `./run reference` keeps it in docs/script-reference.md.

#include <fmt/format.h>

#include "app/script_interface.h"
#include "script/script_reference.h"
#include "script/script_registry.h"

int main() {
    Lightfoot::ScriptRegistry registry;
    Lightfoot::ScriptInterface::BindAll(registry);
    fmt::print("{}", Lightfoot::WriteScriptReference(registry));
}
