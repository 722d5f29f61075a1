#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// The part of UINameTable that Lua packs may use before the rest is bound.
void BindNameLookup(ScriptRegistry& registry);

/// The recycling list views.
void BindKorbeltListViews(ScriptRegistry& registry);

/// The interface components that scripts reach: the event listener and the circle image.
void BindKorbeltInterface(ScriptRegistry& registry);

/// Declares the general library's components.
void BindKorbelt(ScriptRegistry& registry);

}  // namespace Lightfoot
