#pragma once

namespace Lightfoot {

class ScriptStack;

/// True of the value at the index when it stood for an object that no longer exists, as IsNil tells scripts.
bool IsDestroyedObject(const ScriptStack& stack, int index);

}  // namespace Lightfoot
