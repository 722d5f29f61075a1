#pragma once

namespace Lightfoot {

/// Adds the rows of the scroll rect and of the lists that build on it.
void RegisterRGUIScrollingComs();

}  // namespace Lightfoot
