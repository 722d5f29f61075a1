#pragma once

#include "base/prelude.h"

namespace Lightfoot {

/// Once the init-resource pack is open: holds its base bundles for the rest of the run, and hands each service its
/// settings from "misc/bundle". A service whose settings are missing keeps its defaults.
void TryLoadAssets();

}  // namespace Lightfoot
