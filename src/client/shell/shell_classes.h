#pragma once

#include "base/prelude.h"

namespace Lightfoot {

/// Lets content name the shell's components and settings, and the game's layers. The client and the cooker both call
/// this once the engine runs.
void RegisterShellClasses();

}  // namespace Lightfoot
