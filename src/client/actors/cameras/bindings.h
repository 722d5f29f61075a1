#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the follow cameras, the camera shakes and the snapshot cameras.
void BindCameras(ScriptRegistry& registry);

}  // namespace Lightfoot
