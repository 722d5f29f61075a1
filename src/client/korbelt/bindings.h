#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the general library's components.
void BindKorbelt(ScriptRegistry& registry);

}  // namespace Lightfoot
