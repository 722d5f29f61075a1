#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares all classes of the engine that scripts may use, under "Vellum".
void BindEngine(ScriptRegistry& registry);

// Its steps, one for each folder of the engine.
void BindMath(ScriptRegistry& registry);
void BindPlatform(ScriptRegistry& registry);
void BindScene(ScriptRegistry& registry);
void BindAssets(ScriptRegistry& registry);
void BindGraphics(ScriptRegistry& registry);
void BindText(ScriptRegistry& registry);
void BindCanvas(ScriptRegistry& registry);
void BindWidgets(ScriptRegistry& registry);
void BindLayout(ScriptRegistry& registry);
void BindTween(ScriptRegistry& registry);
void BindAnimation(ScriptRegistry& registry);
void BindPhysics(ScriptRegistry& registry);

}  // namespace Lightfoot
