#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares to the scripts what they may tune of the download queue, the caches and the memory levels.
void BindDownloads(ScriptRegistry& registry);

}  // namespace Lightfoot
