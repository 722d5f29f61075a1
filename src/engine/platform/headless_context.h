#pragma once

#include "base/prelude.h"

namespace Vellum {

/// Makes the process's surfaceless OpenGL ES 3 context current, creating it at the first call. It needs no display.
bool MakeHeadlessContextCurrent();

}  // namespace Vellum
