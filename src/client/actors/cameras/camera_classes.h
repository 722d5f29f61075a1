#pragma once

namespace Lightfoot {

/// Registers the cameras' engine classes.
void RegisterCameraClasses();

}  // namespace Lightfoot
