#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// RGUI's texts and their modifiers. Needs the graphics to be bound.
void BindRGUIText(ScriptRegistry& registry);

}  // namespace Lightfoot
