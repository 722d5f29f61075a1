/*
 * Declares the call that adds the render bindings to a script registry.
 */
#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

void BindRender(ScriptRegistry& registry);

}  // namespace Lightfoot
