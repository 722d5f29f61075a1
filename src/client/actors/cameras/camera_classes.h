#pragma once

namespace Lightfoot {

/// Registers the cameras' engine classes and RGUI components.
void RegisterCameraClasses();

}  // namespace Lightfoot
