#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// The material services, scene loads, the culling of override canvases and the names of the effect bits.
void BindMaterials(ScriptRegistry& registry);

}  // namespace Lightfoot
