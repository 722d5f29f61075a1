-- The streamed scene of the present place, and the stage: what stays the same in every place.
local Cutscene = require("game/cutscene")
local Hero = require("game/hero")
local Practice = require("game/practice")
local Townsfolk = require("game/townsfolk")
local Trail = require("game/trail")

local World = {}

-- Where the lake waits while the present place has none.
local LAKE_PARKING_DEPTH = 200

local stage, lakeHome

local function TakeStage()
    stage = {}
    for _, object in ipairs(Vellum.SceneManager.GetSceneByName("stage"):GetRootGameObjects()) do
        stage[object.name] = object
    end
    Hero.Attach(stage.Hero, stage.Camera)
    Trail.Attach(stage)
    Townsfolk.Attach(stage)
    Practice.Attach(stage)
    Cutscene.Attach(stage)
    RSceneEngine.SetFocusTransform(stage.Hero.transform)
    lakeHome = stage.Lake.transform.position
end

-- The lake's reflections are a feature of the stage's engine objects, which no data file can carry, and with RGUI on
-- activation reaches only objects with interface nodes: so the lake is moved out of sight, as the townsfolk are.
local function ShowLake(isShown)
    local depth = isShown and 0 or LAKE_PARKING_DEPTH
    stage.Lake.transform.position = lakeHome + Vellum.Vector3.down * depth
end

local function Arrive(place, done)
    ShowLake(place.hasLake)
    Hero.Place(place.start, require("gamecfg/grid_" .. place.name))
    Townsfolk.Arrive(place)
    Practice.Arrive(place)
    Cutscene.Arrive(place)
    RSceneEngine.SetCullEnable(true, true, false)
    -- The first arrival ends the login: the client's services and the profiler count the game from here.
    local isFirstArrival = World.place == nil
    World.place = place
    if isFirstArrival then
        WebGLGameEngineEvent.OnExcute("LoginStep_EnterGameScene")
    end
    done(true)
end

-- Calls back with false when the place's scene could not be downloaded: the world stays as it was.
function World.Enter(place, done)
    RSceneLoads.LoadScene(place.name, function(isLoaded)
        if not isLoaded then
            return done(false)
        end
        if stage then
            return Arrive(place, done)
        end
        -- Not before now: the first streamed scene replaces every engine scene.
        SceneLoads.LoadScene("stage", "stage", Vellum.LoadSceneMode.Additive, function()
            TakeStage()
            Arrive(place, done)
        end)
    end)
end

return World
