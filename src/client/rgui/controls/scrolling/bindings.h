#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// The scroll rect and the lists that build on it. The toggle must have been bound.
void BindRGUIScrolling(ScriptRegistry& registry);

}  // namespace Lightfoot
