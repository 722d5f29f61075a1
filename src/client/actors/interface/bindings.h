#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the RGUI name plates and their kin.
void BindInterfaceComponents(ScriptRegistry& registry);

}  // namespace Lightfoot
