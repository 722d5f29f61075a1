-- The global functions that the client looks for once startup.lua has run. It reports each that is missing.

local function Ignore() end

-- The life cycle.
GameUpdate = Ignore
-- Taken once too, so it hands the stop on to the game, once the game has begun.
function GameStop()
    if package.loaded["game/game"] then
        require("game/game").Stop()
    end
end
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

-- The profile window's script profile. While it runs, a hook counts the calls of each script function; the text
-- handed back has the form of the mode that it was started in: 0 a JSON trace, 1 summary rows, 2 memory rows.
local scriptProfile = nil
local kProfileSeconds = 600

local function CountCall()
    local info = debug.getinfo(2, "S")
    if info.what ~= "Lua" then
        return
    end
    local key = info.short_src .. ":" .. info.linedefined
    local entry = scriptProfile.functions[key]
    if not entry then
        entry = { tag = info.short_src, name = key, count = 0 }
        scriptProfile.functions[key] = entry
        table.insert(scriptProfile.order, entry)
    end
    entry.count = entry.count + 1
end

local function DescribeScriptProfile()
    if not scriptProfile then
        return ""
    end
    if scriptProfile.type == 0 then
        local events = {}
        for _, entry in ipairs(scriptProfile.order) do
            table.insert(events, { name = entry.name, ph = "C", ts = 0, pid = 1, args = { calls = entry.count } })
        end
        return require("cjson").encode({ traceEvents = events })
    end
    local memory = math.floor(collectgarbage("count") - scriptProfile.memory)
    local rows = {}
    for _, entry in ipairs(scriptProfile.order) do
        local row = scriptProfile.type == 1 and { entry.tag, entry.name, 0, 0, memory, memory, entry.count }
            or { entry.tag, entry.name, memory, memory, 0, 0, entry.count }
        table.insert(rows, table.concat(row, ","))
    end
    return table.concat(rows, "\n")
end

function StartLuaProfile(profileType)
    scriptProfile = { type = profileType, functions = {}, order = {}, memory = collectgarbage("count"),
                      started = os.time() }
    debug.sethook(CountCall, "c")
end

function StopLuaProfile()
    debug.sethook()
    local text = DescribeScriptProfile()
    scriptProfile = nil
    return text
end

GetLuaProfileInfo = DescribeScriptProfile

function CheckProfileIsNeedComplete()
    return scriptProfile ~= nil and os.time() - scriptProfile.started >= kProfileSeconds
end

-- The binding-call profile: the sample counts no calls of its own, so its table holds the span it covered.
local scriptWrapStart

function StartScriptWrapProfile()
    scriptWrapStart = os.clock()
end

function StopScriptWrapProfile()
    local seconds = scriptWrapStart and os.clock() - scriptWrapStart or 0
    scriptWrapStart = nil
    return string.format("Name, Seconds\nScriptWrap, %.1f\n", seconds)
end
