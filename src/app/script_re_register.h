#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;
class ScriptState;

/// The client's own versions of a few members of the engine's classes, and the few classes that Lua packs may use
/// before the rest is bound.
class ScriptReRegister {
public:
    /// As the state is made.
    static void Register(ScriptRegistry& registry);

    /// After every other binding, so that these members replace theirs.
    static void Bind(ScriptState& state);
};

}  // namespace Lightfoot
