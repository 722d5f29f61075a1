#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the path finder and the movers.
void BindMovement(ScriptRegistry& registry);

}  // namespace Lightfoot
