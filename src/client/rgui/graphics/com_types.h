#pragma once

namespace Lightfoot {

/// Adds the graphics, masks and canvas wrappers to the table of component types.
void RegisterRGUIGraphicsComs();

}  // namespace Lightfoot
