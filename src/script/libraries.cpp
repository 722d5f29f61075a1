#include "script/libraries.h"

#include <lua.hpp>

// These modules ship no header that declares their openers.
extern "C" {
int luaopen_cjson(lua_State* lua);
int luaopen_cjson_safe(lua_State* lua);
int luaopen_mime_core(lua_State* lua);
}

namespace Lightfoot {

int OpenBitLibrary(lua_State* lua) {
    return luaopen_bit(lua);
}

int OpenMimeLibrary(lua_State* lua) {
    return luaopen_mime_core(lua);
}

int OpenJsonLibrary(lua_State* lua) {
    return luaopen_cjson(lua);
}

int OpenSafeJsonLibrary(lua_State* lua) {
    return luaopen_cjson_safe(lua);
}

}  // namespace Lightfoot
