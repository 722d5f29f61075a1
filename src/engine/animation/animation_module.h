#pragma once

#include "base/prelude.h"

namespace Vellum {

/// Registers the classes of this folder, and moves clip players, animators and directors each frame, in that order.
void StartAnimation();

}  // namespace Vellum
