#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the follow camera.
void BindCameras(ScriptRegistry& registry);

}  // namespace Lightfoot
