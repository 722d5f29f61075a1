#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the RGUI name plates, their kin and the interface's 3D models.
void BindInterfaceComponents(ScriptRegistry& registry);

}  // namespace Lightfoot
