#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "script/script_value.h"

namespace Lightfoot {

class ScriptState;

/// The global functions through which the client calls the game's scripts. One that the scripts do not define, or
/// whose state is gone, is skipped and gives zero or the empty text.
class GameScripts {
public:
    /// Looks them all up, and reports those that are missing.
    void Fetch(ScriptState& state);

    void GameStop() const;
    void GameFocus(bool hasFocus) const;
    void GamePause(bool paused) const;
    void LuaPlayAudio(std::string_view bundleName, std::string_view assetName) const;
    int GetMainRoleLevel() const;

    // For the developer tools.
    void ExecuteGm(std::string_view command) const;
    void LuaConsoleGm(std::string_view text) const;
    void LuaFileChange(std::string_view path) const;
    void LuaWebGLRuntimeAnalyzeCallback(std::string_view first, std::string_view second, std::string_view third) const;
    double Collectgarbage(std::string_view option) const;
    std::tuple<double, double> GetLuaMemoryInfo() const;
    std::string GetLuaWrapCount() const;
    std::string GetDebugTrackback() const;
    std::string GetReportTitle() const;

private:
    ScriptFunction luaStop;
    ScriptFunction luaFocus;
    ScriptFunction luaPause;
    ScriptFunction luaExecuteGm;
    ScriptFunction luaCollectgarbage;
    ScriptFunction luaGetMainRoleLevel;
    ScriptFunction luaGetDebugTrackback;
    ScriptFunction luaConsoleGm;
    ScriptFunction luaWebGLRuntimeAnalyzeCallback;
    ScriptFunction luaGetLuaProfileName;
    ScriptFunction luaFileChange;
    ScriptFunction luaPlayAudio;
    ScriptFunction luaMemoryInfo;
    ScriptFunction luaWrapCount;
};

}  // namespace Lightfoot
