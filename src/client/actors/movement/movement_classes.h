#pragma once

namespace Lightfoot {

/// Registers the movers' engine classes and RGUI components.
void RegisterMovementClasses();

}  // namespace Lightfoot
