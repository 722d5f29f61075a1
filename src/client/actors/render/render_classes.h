#pragma once

namespace Lightfoot {

/// Registers the engine classes of the actors' looks and effects, and their RGUI component types.
void RegisterActorRenderClasses();

}  // namespace Lightfoot
