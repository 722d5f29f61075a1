#pragma once

#include "base/prelude.h"

namespace Vellum {

/// Begins creating the context on another thread, because loading the driver takes long and needs nothing else, so
/// that it can go on while the caller starts up. Does nothing once the context exists. Main thread only.
void PrepareHeadlessContext();

/// Waits for the thread that PrepareHeadlessContext began, which goes on to open libraries once it has handed the
/// context over. The process must not end while that thread is still inside the driver or the loader, so an exit
/// from the main thread waits for it too, stopped or not. Main thread only.
void FinishHeadlessPreparation();

/// Makes the process's surfaceless OpenGL ES 3 context current, creating it at the first call, or waiting for the
/// creation that PrepareHeadlessContext began. It needs no display.
bool MakeHeadlessContextCurrent();

}  // namespace Vellum
