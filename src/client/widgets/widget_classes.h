#pragma once

namespace Lightfoot {

/// The widgets of the engine's interface, for templates.
void RegisterWidgetClasses();

}  // namespace Lightfoot
