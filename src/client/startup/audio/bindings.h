/*
 * Declares the one call that registers the audio back ends for scripts.
 */
#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

void BindAudioBackEnds(ScriptRegistry& registry);

}  // namespace Lightfoot
