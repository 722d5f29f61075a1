#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// Makes the attach components known to templates, and to scripts.
void RegisterAttachClasses();
void BindAttachComponents(ScriptRegistry& registry);

}  // namespace Lightfoot
