/*
 * Declares the registration of the effect components and their script bindings.
 */
#pragma once

namespace Lightfoot {

class ScriptRegistry;

void RegisterRGUIEffectsComs();
void BindRGUIEffects(ScriptRegistry& registry);

}  // namespace Lightfoot
