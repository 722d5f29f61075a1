#pragma once

namespace Lightfoot {

/// Adds the texts and their modifiers to RGUIComTable.
void RegisterRGUITextComs();

}  // namespace Lightfoot
