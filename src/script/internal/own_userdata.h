#pragma once

#include <lua.hpp>

namespace Lightfoot {

/// The contents of a userdata that this layer made, or null for any other value. A script may hand any value to our
/// native functions and finalizers, since the debug library reaches their upvalues and our metatables: the size tells
/// a userdata of ours from a smaller one before its bytes are read, and the mark, the address of the type's own
/// constant `kMark`, tells it from other userdata of that size.
template <class Contents>
Contents* FindOwnUserdata(lua_State* lua, int index) {
    auto* contents = static_cast<Contents*>(lua_touserdata(lua, index));
    return contents && lua_objlen(lua, index) >= sizeof(Contents) && contents->mark == &Contents::kMark ? contents
                                                                                                        : nullptr;
}

/// Raises the script error for a value that FindOwnUserdata refused: "{where}: {expected} expected, got {type}".
[[noreturn]] void RaiseNotOwnUserdata(lua_State* lua, int index, const char* where, const char* expected);

}  // namespace Lightfoot
