#pragma once

#include "base/prelude.h"

struct lua_State;

// Libraries for ScriptState::OpenLibrary and PreloadLibrary.

namespace Lightfoot {

/// "struct", with pack, unpack and size. It also becomes a global.
///
/// Format letters: < > = byte order; !N align up to N bytes; x a zero byte; b B h H l L T iN IN integers (capitals
/// are unsigned); f d floats; s a zero-terminated string; cN a string of N bytes. c0 packs a whole string, and
/// unpacks as many bytes as the number before it says.
int OpenStructLibrary(lua_State* lua);

/// "bit". It also becomes a global.
int OpenBitLibrary(lua_State* lua);

/// "mime.core".
int OpenMimeLibrary(lua_State* lua);

/// "cjson" and "cjson.safe".
int OpenJsonLibrary(lua_State* lua);
int OpenSafeJsonLibrary(lua_State* lua);

}  // namespace Lightfoot
