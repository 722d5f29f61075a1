#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// Makes the behaviours that hang on actors, and their RGUI twins, known to templates and data files.
void RegisterActorPartClasses();

/// The same for scripts.
void BindActorParts(ScriptRegistry& registry);

}  // namespace Lightfoot
