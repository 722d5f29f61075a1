#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares GameRoot, ScriptCall and the game's life-cycle reports.
void BindApp(ScriptRegistry& registry);

}  // namespace Lightfoot
