#pragma once

#include "base/prelude.h"

namespace Vellum {
class Behaviour;
}

namespace Lightfoot {

class ScriptState;

/// Shows the state's scripts `Vellum.Routine`: functions that wait for frames, seconds or each other. They run as
/// routines of the host, and end silently with the host or the state.
void BindScriptRoutines(ScriptState& state, Behaviour& host);

}  // namespace Lightfoot
