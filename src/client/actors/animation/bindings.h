#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// The actors' animation controllers of both toolkits.
void BindActorAnimation(ScriptRegistry& registry);

}  // namespace Lightfoot
