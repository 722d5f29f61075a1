/*
 * Links native services to two functions in the scripts: one gives a scene's name, the other is a
 * dispatcher for a function id, a number and an object. Initialize has to run again for a new
 * state, since the references belong to the state they came from.
 */
#include "app/script_call.h"

#include "client/scene/rscene_engine.h"
#include "client/shell/webgl_bridge.h"
#include "engine/scene/game_object.h"
#include "script/script_convert.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

ScriptFunction c2LuaGetSceneName;

}  // namespace

void ScriptCall::Initialize(ScriptState& state) {
    c2LuaGetSceneName = state.GetFunction("RsceneEngine_GetSceneName");
    RSceneEngine::SetGetSceneNameAction(C2LuaGetSceneName);

    const auto invoke = [dispatcher = state.GetFunction("ScriptUtil_InvokeFun_Param_Number_Object")](
                            int functionId, int number, const Handle<Object>& object) {
        dispatcher.Call(functionId, number, object);
    };
    WebGLBridge::C2LuaInvokeFun_Param_Int_Go = invoke;
    WebGLBridge::C2LuaInvokeFun_Param_Int_Object = invoke;
}

std::string ScriptCall::C2LuaGetSceneName(int sceneId) {
    // A script that gives no name yields an empty string.
    return c2LuaGetSceneName.Call<std::optional<std::string>>(sceneId).value_or(std::string());
}

}  // namespace Lightfoot
