#pragma once

#include "base/prelude.h"

namespace Vellum {

/// Registers fonts and 3D texts with the engine as it starts.
void StartText();

}  // namespace Vellum
