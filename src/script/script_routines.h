#pragma once

#include "base/handle.h"
#include "base/prelude.h"

namespace Vellum {
class Behaviour;
}

namespace Lightfoot {

class ScriptRegistry;
class ScriptState;

/// Shows the state's scripts `Vellum.Routine`: functions that wait for frames, seconds or each other. They run as
/// routines of the host, and end silently with the host or the state.
void BindScriptRoutines(ScriptState& state, Behaviour& host);

/// The same declarations for a registry that lists them without running them, such as the script reference's. A
/// routine started while the host is empty or gone fails as a script error.
void DeclareScriptRoutines(ScriptRegistry& registry, const Handle<Behaviour>& host);

}  // namespace Lightfoot
