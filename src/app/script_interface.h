#pragma once

#include <memory>

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;
class ScriptState;

/// What the client puts into a Lua state, in two phases: Lua packs run between them, before any class is bound.
class ScriptInterface {
public:
    /// A state that can `require`, whose members are renamed by the rename table and whose logs are limited.
    static std::unique_ptr<ScriptState> CreateState();

    /// Adds the libraries, the globals and every class.
    static void Open(ScriptState& state);

    /// Declares the classes of the engine and of every service.
    static void BindAll(ScriptRegistry& registry);
};

}  // namespace Lightfoot
