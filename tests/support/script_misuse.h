#pragma once

#include <string>
#include <vector>

#include "base/prelude.h"

namespace Lightfoot {

class ScriptState;

struct MisuseReport {
    int attempts = 0;

    /// The calls that did not raise an error that names the member.
    std::vector<std::string> faults;
};

/// Uses every member that the state has bound with too few, too many, wrong and dead arguments, in each position.
/// It needs no real objects: blank stand-ins take their place, which no call may get far enough to touch. Raw
/// functions check their own arguments, so all that is asked of them is to survive nonsense.
MisuseReport MisuseAllBindings(ScriptState& state);

}  // namespace Lightfoot
