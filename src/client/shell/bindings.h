#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the shell's shared services to the scripts. The engine's classes must be bound too.
void BindShell(ScriptRegistry& registry);

}  // namespace Lightfoot
