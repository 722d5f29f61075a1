#pragma once

#include "base/prelude.h"

namespace Vellum {

/// Begins creating the context on another thread, because loading the driver takes long and needs nothing else, so
/// that it can go on while the caller starts up. Does nothing once the context exists. Main thread only.
void PrepareHeadlessContext();

/// Makes the process's surfaceless OpenGL ES 3 context current, creating it at the first call, or waiting for the
/// creation that PrepareHeadlessContext began. It needs no display.
bool MakeHeadlessContextCurrent();

}  // namespace Vellum
