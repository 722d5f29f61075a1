/*
 * Registers two native classes with the script registry, as StringPool and WebGLLuaJitNativeDatas,
 * so that scripts can turn a text into a ring id and steer how Lua packs are fetched.
 */
#include "client/loading/tables/bindings.h"

#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/tables/string_pool.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindContentTables(ScriptRegistry& registry) {
    // Nil reaches the lambda as an empty optional and is handed on as the empty text, so both give
    // -1 and take no place in the ring.
    registry.StaticClass("StringPool")
        .Describe("The ring of texts that scripts and records share by number.")
        .Static("LuaStringToId",
                [](std::optional<std::string> text) { return StringPool::LuaStringToId(text.value_or("")); })
        .Describe("an id for a text that is good until the ring has gone round; -1 for the empty text or nil.");
    registry.StaticClass("WebGLLuaJitNativeDatas")
        .Describe("Fetches a Lua pack as source or as the parts of its bytecode, whichever leaves less to download.")
        .Static("SetIsUseJit", &WebGLLuaJitNativeDatas::SetIsUseJit)
        .Describe("whether packs may be fetched as bytecode parts; off on a low-memory device for the misc packs.")
        .Static("SetStealDownloadLevel", &WebGLLuaJitNativeDatas::SetStealDownloadLevel)
        .Describe("the role level from which the bytecode parts are fetched in the background, for the next start.");
}

}  // namespace Lightfoot
