#include "script/engine/bindings.h"

namespace Lightfoot {

void BindEngine(ScriptRegistry& registry) {
    BindMath(registry);
    BindPlatform(registry);
    BindScene(registry);
    BindAssets(registry);
    BindGraphics(registry);
}

}  // namespace Lightfoot
