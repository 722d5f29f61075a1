#pragma once

#include <lua.hpp>

#include "script/script_stack.h"

namespace Lightfoot {

/// A C++ callback inside a Lua function, which owns it.
struct NativeClosure {
    /// Tells its userdata from any other; see FindOwnUserdata.
    static constexpr char kMark = 0;

    static void Push(lua_State* lua, NativeClosure closure);

    /// Null when the value is anything else.
    static const NativeClosure* At(lua_State* lua, int index);

    Interpreter* interpreter = nullptr;
    ScriptRawFunction function;
    DelegateId id;
    const char* mark = &kMark;
};

}  // namespace Lightfoot
