#pragma once

#include "base/prelude.h"

namespace Lightfoot {

/// Adds the rows of pointer input, the basic controls, layout and tweens to the table of component types.
void RegisterRGUIControlsComs();

}  // namespace Lightfoot
