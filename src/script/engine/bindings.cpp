/*
 * Fills one registry by running the engine's binding steps in a fixed order, so that later steps
 * can build on classes declared earlier.
 */
#include "script/engine/bindings.h"

namespace Lightfoot {

void BindEngine(ScriptRegistry& registry) {
    BindMath(registry);
    BindPlatform(registry);
    BindScene(registry);
    BindAssets(registry);
    BindGraphics(registry);
    BindText(registry);
    BindCanvas(registry);
    BindWidgets(registry);
    BindLayout(registry);
    BindTween(registry);
    BindAnimation(registry);
    BindPhysics(registry);
}

}  // namespace Lightfoot
