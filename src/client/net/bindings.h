/*
 * Declares the call that registers the net clients for scripts.
 */
#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

void BindNet(ScriptRegistry& registry);

}  // namespace Lightfoot
