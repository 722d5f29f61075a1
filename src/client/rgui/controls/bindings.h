#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// After the core and the graphics, to whose classes it adds their tweens.
void BindRGUIControls(ScriptRegistry& registry);

}  // namespace Lightfoot
