#pragma once

namespace Lightfoot {

/// Registers the RGUI components that tie the interface to the scene: name plates and their kin.
void RegisterInterfaceComponents();

}  // namespace Lightfoot
