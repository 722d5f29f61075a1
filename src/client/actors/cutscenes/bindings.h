#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the cutscene controllers.
void BindCutscenes(ScriptRegistry& registry);

}  // namespace Lightfoot
