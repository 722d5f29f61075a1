/*
 * Declares the call that registers RGUI's core classes for scripts.
 */
#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

void BindRGUICore(ScriptRegistry& registry);

}  // namespace Lightfoot
