#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// The material services, scene loads and the culling of override canvases.
void BindMaterials(ScriptRegistry& registry);

}  // namespace Lightfoot
