#include "script/internal/native_closure.h"

#include <new>

#include "script/internal/interpreter.h"

namespace Lightfoot {
namespace {

int Run(lua_State* lua) {
    const auto& closure = *static_cast<const NativeClosure*>(lua_touserdata(lua, lua_upvalueindex(1)));
    return closure.interpreter->Guard({*closure.interpreter, lua}, std::cref(closure.function),
                                      [] { return std::string(); });
}

int Finalize(lua_State* lua) {
    // Emptied rather than destroyed: a script's own finalizer may still call it, and then gets an error.
    static_cast<NativeClosure*>(lua_touserdata(lua, 1))->function = nullptr;
    return 0;
}

}  // namespace

void NativeClosure::Push(lua_State* lua, NativeClosure closure) {
    new (lua_newuserdata(lua, sizeof(NativeClosure))) NativeClosure(std::move(closure));
    if (luaL_newmetatable(lua, "Lightfoot.NativeClosure")) {
        lua_pushcfunction(lua, Finalize);
        lua_setfield(lua, -2, "__gc");
    }
    lua_setmetatable(lua, -2);
    lua_pushcclosure(lua, Run, 1);
}

const NativeClosure* NativeClosure::At(lua_State* lua, int index) {
    if (lua_tocfunction(lua, index) != Run) {
        return nullptr;
    }
    lua_getupvalue(lua, index, 1);
    const auto* closure = static_cast<const NativeClosure*>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    return closure;
}

}  // namespace Lightfoot
