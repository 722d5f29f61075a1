#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the widgets that stand on the engine's own interface.
void BindClientWidgets(ScriptRegistry& registry);

/// The sticks, adapters, tweens and click feedback.
void BindWidgetControls(ScriptRegistry& registry);

}  // namespace Lightfoot
