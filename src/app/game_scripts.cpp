/*
 * Binds the client to the global functions of the game's scripts. Fetch looks the names up in one
 * script state and stores the results in the members, and the other methods only forward their
 * arguments to one stored function and convert what it returns. Fetch therefore has to run before
 * the calls can reach a script, and again for each new state, since the stored functions belong to
 * the state they came from.
 */
#include "app/game_scripts.h"

#include "script/script_convert.h"
#include "script/script_state.h"

namespace Lightfoot {

// A second call overwrites each stored function, including those the new state lacks. The script's
// name and the member's can differ: "SendInfoToLuaConsole" lands in luaConsoleGm, and
// "GetLuaProfileName" is what GetReportTitle calls.
void GameScripts::Fetch(ScriptState& state) {
    // Those without a place are part of the contract with the scripts, but the client never calls them.
    const std::pair<std::string_view, ScriptFunction*> functions[] = {
        {"GameUpdate", nullptr},
        {"GameStop", &luaStop},
        {"GameFocus", &luaFocus},
        {"GamePause", &luaPause},
        {"ExecuteGm", &luaExecuteGm},
        {"CheckMemoryLeak", nullptr},
        {"Collectgarbage", &luaCollectgarbage},
        {"GetMainRoleLevel", &luaGetMainRoleLevel},
        {"GetDebugTrackback", &luaGetDebugTrackback},
        {"SendInfoToLuaConsole", &luaConsoleGm},
        {"WebGLRuntimeAnalyzeCallback", &luaWebGLRuntimeAnalyzeCallback},
        {"GetAbMd5", nullptr},
        {"GetAbSize", nullptr},
        {"GetABExtension", nullptr},
        {"GetLuaProfileName", &luaGetLuaProfileName},
        {"OnLuaFileChange", &luaFileChange},
        {"ApplicationQuit", nullptr},
        {"OnPipelineMonitorRenderBegin", nullptr},
        {"PlayAudio", &luaPlayAudio},
        {"GetLuaMemoryInfo", &luaMemoryInfo},
        {"GetWrapCallCount", &luaWrapCount},
    };
    for (const auto& [name, place] : functions) {
        // The lookup comes before the test of the place, so that a missing name is reported even
        // if the client has no use for it. "GameUpdate" is looked up and dropped, while "GameStop"
        // is looked up and kept in luaStop.
        const ScriptFunction function = state.GetFunction(name);
        if (place) {
            *place = function;
        }
    }
}

void GameScripts::GameStop() const {
    luaStop.Call();
}

void GameScripts::GameFocus(bool hasFocus) const {
    luaFocus.Call(hasFocus);
}

void GameScripts::GamePause(bool paused) const {
    luaPause.Call(paused);
}

void GameScripts::LuaPlayAudio(std::string_view bundleName, std::string_view assetName) const {
    luaPlayAudio.Call(bundleName, assetName);
}

int GameScripts::GetMainRoleLevel() const {
    return luaGetMainRoleLevel.Call<int>();
}

void GameScripts::ExecuteGm(std::string_view command) const {
    luaExecuteGm.Call(command);
}

void GameScripts::LuaConsoleGm(std::string_view text) const {
    luaConsoleGm.Call(text);
}

void GameScripts::LuaFileChange(std::string_view path) const {
    luaFileChange.Call(path);
}

void GameScripts::LuaWebGLRuntimeAnalyzeCallback(std::string_view first, std::string_view second,
                                                 std::string_view third) const {
    luaWebGLRuntimeAnalyzeCallback.Call(first, second, third);
}

double GameScripts::Collectgarbage(std::string_view option) const {
    return luaCollectgarbage.Call<double>(option);
}

std::tuple<double, double> GameScripts::GetLuaMemoryInfo() const {
    // Both numbers come from a single call, so they describe the same moment.
    return luaMemoryInfo.Call<std::tuple<double, double>>();
}

std::string GameScripts::GetLuaWrapCount() const {
    return luaWrapCount.Call<std::string>();
}

std::string GameScripts::GetDebugTrackback() const {
    return luaGetDebugTrackback.Call<std::string>();
}

std::string GameScripts::GetReportTitle() const {
    return luaGetLuaProfileName.Call<std::string>();
}

}  // namespace Lightfoot
