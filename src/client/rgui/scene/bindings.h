#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares RGUI's scene components, and the animator's events, for scripts.
void BindRGUIScene(ScriptRegistry& registry);

}  // namespace Lightfoot
