#pragma once

namespace Lightfoot {

/// Registers the engine classes of the actors' animation, and their RGUI component types.
void RegisterActorAnimationClasses();

}  // namespace Lightfoot
