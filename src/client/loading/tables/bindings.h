#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// What scripts may ask of the string pool and the Lua packs.
void BindContentTables(ScriptRegistry& registry);

}  // namespace Lightfoot
