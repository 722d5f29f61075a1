/*
 * Builds the Lua environment of the client. CreateState makes a state with its hooks and the early
 * classes of ScriptReRegister::Register, and Open later fills the same state with libraries,
 * globals and the full set of bindings. Within Open the client's replacement members go in last of
 * the bindings, because they extend classes that BindAll declares.
 */
#include "app/script_interface.h"

#include <lua.hpp>

#include "app/bindings.h"
#include "app/enum_settings.h"
#include "app/script_re_register.h"
#include "client/actors/animation/bindings.h"
#include "client/actors/attach/actor_part_classes.h"
#include "client/actors/cameras/bindings.h"
#include "client/actors/cutscenes/bindings.h"
#include "client/actors/interface/bindings.h"
#include "client/actors/movement/bindings.h"
#include "client/actors/render/bindings.h"
#include "client/assets/attach/bindings.h"
#include "client/assets/materials/bindings.h"
#include "client/assets/objects/bindings.h"
#include "client/devtools/tools/bindings.h"
#include "client/host/bindings.h"
#include "client/korbelt/bindings.h"
#include "client/loading/download/bindings.h"
#include "client/loading/tables/bindings.h"
#include "client/net/bindings.h"
#include "client/particles/particle_classes.h"
#include "client/render/bindings.h"
#include "client/rgui/controls/bindings.h"
#include "client/rgui/core/bindings.h"
#include "client/rgui/graphics/bindings.h"
#include "client/rgui/scene/bindings.h"
#include "client/scene/bindings.h"
#include "client/shell/bindings.h"
#include "client/shell/lua/lua_log.h"
#include "client/shell/lua/webgl_lua_confuse.h"
#include "client/startup/audio/bindings.h"
#include "client/widgets/bindings.h"
#include "script/engine/bindings.h"
#include "script/libraries.h"
#include "script/script_convert.h"
#include "script/script_exception.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

/// create_cfg_ud(metatable): an empty userdata, behind which the scripts keep a row of a configuration table.
int CreateCfgUD(ScriptStack& stack) {
    lua_State* lua = stack.GetLua();
    // The count is tested first, because index -1 names no slot on an empty stack. The last
    // argument is the one that counts, and nil gives a userdata without a metatable.
    if (stack.GetCount() == 0 || !(lua_istable(lua, -1) || lua_isnil(lua, -1))) {
        throw ScriptException("create_cfg_ud takes a table or nil");
    }
    // Zero bytes are enough: a userdata has no fields of its own, so each index on it goes to the
    // metatable, where a table would answer for keys it holds.
    lua_newuserdata(lua, 0);
    // lua_setmetatable takes the metatable from the top, but the new userdata lies there. The swap
    // turns [table, userdata] into [userdata, table]; the next call pops the table and leaves the
    // userdata as the one result.
    lua_insert(lua, -2);
    lua_setmetatable(lua, -2);
    return 1;
}

void OpenLibraries(ScriptState& state) {
    state.OpenLibrary("struct", OpenStructLibrary);
    state.OpenLibrary("bit", OpenBitLibrary);
    state.PreloadLibrary("mime.core", OpenMimeLibrary);
    state.OpenLibrary("cjson", OpenJsonLibrary);
    state.OpenLibrary("cjson.safe", OpenSafeJsonLibrary);
    LuaLog::OpenLibs(state);
}

}  // namespace

std::unique_ptr<ScriptState> ScriptInterface::CreateState() {
    // One call makes both failure hooks, which are then moved into the state, so this local is
    // spent once the state exists.
    LuaLog::FailureHooks failures = LuaLog::MakeFailureHooks();
    auto state = std::make_unique<ScriptState>(ScriptHooks{
        .rename = WebGLLuaConfuse::TryGetNewName,
        .findEnumCode = EnumSettings::FindCode,
        .onMissingEnumCode = EnumSettings::ReportMissingCode,
        .print = LuaLog::Write,
        .onNativeFailure = std::move(failures.onNativeFailure),
        .onCallFailure = std::move(failures.onCallFailure),
    });
    state->Bind(ScriptReRegister::Register);
    return state;
}

void ScriptInterface::Open(ScriptState& state) {
    OpenLibraries(state);
    state.SetGlobal("AddLuaBundle", state.GetLoadedModules());
    state.SetGlobalFunction("create_cfg_ud", CreateCfgUD);
    state.Bind(BindAll);
    // Has to follow BindAll: it also declares a table for each RGUI key that has no class yet, and
    // can tell that only when the other classes are there.
    ScriptReRegister::Bind(state);
    state.SetGlobal("GAME_ASSETBUNDLE", true);
    state.SetGlobal("VELLUM_ANDROID", true);
}

// Leaves out the replacements of ScriptReRegister, so a registry filled by this alone has the
// members as the services bind them.
void ScriptInterface::BindAll(ScriptRegistry& registry) {
    BindEngine(registry);
    BindShell(registry);
    BindKorbelt(registry);
    BindHost(registry);
    BindDownloads(registry);
    BindContentTables(registry);
    BindAssetRequests(registry);
    BindMaterials(registry);
    BindAttachComponents(registry);
    BindRender(registry);
    BindRGUICore(registry);
    BindRGUIGraphics(registry);
    BindRGUIControls(registry);
    BindRGUIScene(registry);
    BindActorParts(registry);
    BindClientWidgets(registry);
    BindParticles(registry);
    BindScenes(registry);
    BindActorRender(registry);
    BindActorAnimation(registry);
    BindMovement(registry);
    BindCameras(registry);
    BindNet(registry);
    BindDeveloperTools(registry);
    BindAudioBackEnds(registry);
    BindApp(registry);
    BindCutscenes(registry);
    BindInterfaceComponents(registry);
}

}  // namespace Lightfoot
