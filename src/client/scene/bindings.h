#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// Scene loading, the scene engine, the engine scenes' components, the minimap and the quality levels.
void BindScenes(ScriptRegistry& registry);

}  // namespace Lightfoot
