// Prints the script reference. `./run reference` keeps it in docs/script-reference.md.
//
// It lists what a started game's scripts see: the classes of a state opened as the game opens it, once the client's
// classes are registered as its start registers them, and the routines, which the game binds with its root.

#include <fmt/format.h>

#include "app/client.h"
#include "app/script_interface.h"
#include "script/script_reference.h"
#include "script/script_registry.h"
#include "script/script_routines.h"
#include "script/script_state.h"

int main() {
    Lightfoot::Client::RegisterClasses();
    const std::unique_ptr<Lightfoot::ScriptState> state = Lightfoot::ScriptInterface::CreateState();
    Lightfoot::ScriptInterface::Open(*state);
    state->Bind([](Lightfoot::ScriptRegistry& registry) { Lightfoot::DeclareScriptRoutines(registry, {}); });
    fmt::print("{}", Lightfoot::WriteScriptReference(state->GetRegistry()));
}
