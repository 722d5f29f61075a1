#pragma once

namespace Lightfoot {

/// Registers the RGUI components that tie the interface to the scene: name plates and their kin, and
/// 3D models inside the interface.
void RegisterInterfaceComponents();

}  // namespace Lightfoot
