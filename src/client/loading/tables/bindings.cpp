#include "client/loading/tables/bindings.h"

#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/tables/string_pool.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindContentTables(ScriptRegistry& registry) {
    registry.StaticClass("StringPool").Static("LuaStringToId", [](std::optional<std::string> text) {
        return StringPool::LuaStringToId(text.value_or(""));
    });
    registry.StaticClass("WebGLLuaJitNativeDatas")
        .Static("SetIsUseJit", &WebGLLuaJitNativeDatas::SetIsUseJit)
        .Static("SetStealDownloadLevel", &WebGLLuaJitNativeDatas::SetStealDownloadLevel);
}

}  // namespace Lightfoot
