-- The global functions that the client looks for once startup.lua has run. It reports each that is missing.

local function Ignore() end

-- The life cycle.
GameUpdate = Ignore
GameStop = Ignore
GameFocus = Ignore
GamePause = Ignore
ApplicationQuit = Ignore
OnPipelineMonitorRenderBegin = Ignore

-- The clicks of buttons. The client takes these functions once, before the game's scripts have come.
function PlayAudio(bundleName, assetName)
    require("game/sound").Play(bundleName, assetName)
end

function GetMainRoleLevel()
    return WebGLGameEngineEvent.roleLevel
end

function RsceneEngine_GetSceneName(sceneId)
    return require("game/places").Get(sceneId).name
end

-- The client reads these from its own manifest.
GetAbMd5 = Ignore
GetAbSize = Ignore
GetABExtension = Ignore

-- The developer tools.
CheckMemoryLeak = Ignore
OnLuaFileChange = Ignore
WebGLRuntimeAnalyzeCallback = Ignore
SendInfoToLuaConsole = print
Collectgarbage = collectgarbage
GetDebugTrackback = debug.traceback

function ExecuteGm(command)
    print("GM command:", command)
end

function GetLuaProfileName()
    return "sample"
end

function GetLuaMemoryInfo()
    return collectgarbage("count"), 0
end

function GetWrapCallCount()
    return ""
end
