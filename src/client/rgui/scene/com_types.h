#pragma once

namespace Lightfoot {

/// Adds this folder's rows to RGUIComTable, and registers the classes and the data-file section that go with them.
void RegisterRGUISceneComs();

}  // namespace Lightfoot
