/*
 * Wraps a C++ callback as a Lua function by keeping it in a userdata that is the function's
 * upvalue, so the collector decides when it goes. Run fetches the callback at each call and
 * invokes it inside the exception boundary.
 */
#include "script/internal/native_closure.h"

#include <new>

#include "script/internal/interpreter.h"
#include "script/internal/own_userdata.h"

namespace Lightfoot {
namespace {

constexpr const char* kMetatableName = "Lightfoot.NativeClosure";
constexpr const char* kExpected = "the userdata of a native function";

int Run(lua_State* lua) {
    const int closureIndex = lua_upvalueindex(1);
    const NativeClosure* closure = FindOwnUserdata<const NativeClosure>(lua, closureIndex);
    if (!closure) [[unlikely]] {
        RaiseNotOwnUserdata(lua, closureIndex, "native function: upvalue #1", kExpected);
    }
    // Guard takes its body by value, so the reference wrapper spares copying the callback at each
    // call.
    return closure->interpreter->Guard({*closure->interpreter, lua}, std::cref(closure->function),
                                       [] { return std::string(); });
}

int Finalize(lua_State* lua) {
    NativeClosure* closure = FindOwnUserdata<NativeClosure>(lua, 1);
    if (!closure) {
        RaiseNotOwnUserdata(lua, 1, "Lightfoot.NativeClosure.__gc: argument #1", kExpected);
    }
    // Emptied rather than destroyed: a script's own finalizer may still call it, and then gets an error.
    closure->function = nullptr;
    return 0;
}

}  // namespace

void NativeClosure::Push(lua_State* lua, NativeClosure closure) {
    new (lua_newuserdata(lua, sizeof(NativeClosure))) NativeClosure(std::move(closure));
    // True only for the first closure in a Lua state; later ones find the metatable with its
    // finalizer already set.
    if (luaL_newmetatable(lua, kMetatableName)) {
        lua_pushcfunction(lua, Finalize);
        lua_setfield(lua, -2, "__gc");
    }
    lua_setmetatable(lua, -2);
    lua_pushcclosure(lua, Run, 1);
}

// The result points into the userdata, so it is valid only while the Lua function keeps that
// alive.
const NativeClosure* NativeClosure::At(lua_State* lua, int index) {
    if (lua_tocfunction(lua, index) != Run) {
        return nullptr;
    }
    lua_getupvalue(lua, index, 1);
    const NativeClosure* closure = FindOwnUserdata<const NativeClosure>(lua, -1);
    lua_pop(lua, 1);
    return closure;
}

}  // namespace Lightfoot
