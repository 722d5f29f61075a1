#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the widgets that stand on the engine's own interface.
void BindClientWidgets(ScriptRegistry& registry);

}  // namespace Lightfoot
