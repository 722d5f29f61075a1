#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

// The input field, the dropdowns and their companions, for the component table and for scripts.
void RegisterRGUIFieldComs();
void BindRGUIFields(ScriptRegistry& registry);

}  // namespace Lightfoot
