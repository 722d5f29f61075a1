#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// After BindRGUICore, and before the bindings of the other graphics.
void BindRGUIGraphics(ScriptRegistry& registry);

}  // namespace Lightfoot
