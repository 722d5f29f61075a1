#include "script/internal/own_userdata.h"

#include <cstdlib>

namespace Lightfoot {

void RaiseNotOwnUserdata(lua_State* lua, int index, const char* where, const char* expected) {
    luaL_error(lua, "%s: %s expected, got %s", where, expected, luaL_typename(lua, index));
    // luaL_error does not return, although its declaration does not say so.
    std::abort();
}

}  // namespace Lightfoot
