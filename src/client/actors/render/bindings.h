#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// The actor renders of both toolkits, and the effect and shadow components of the actors' templates.
void BindActorRender(ScriptRegistry& registry);

}  // namespace Lightfoot
