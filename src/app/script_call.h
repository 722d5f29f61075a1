#pragma once

#include <string>

#include "base/prelude.h"

namespace Lightfoot {

class ScriptState;

/// Services hold no script closures: a request carries a function id that the script chose, and its completion goes
/// to one dispatcher function in the scripts. This class makes those calls, and holds the switches that scripts set.
class ScriptCall {
public:
    /// Looks up the scripts' functions and installs the calls. The references go inert with their state.
    static void Initialize(ScriptState& state);

    static std::string C2LuaGetSceneName(int sceneId);

    /// Loading passes in a frame, while a full-screen view is open and otherwise. They outlast a restart.
    static inline int updateLoopInHighPriority = 2;
    static inline int updateLoopInNormalPriority = 1;
};

}  // namespace Lightfoot
