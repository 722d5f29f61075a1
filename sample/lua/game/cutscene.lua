-- Entering the summit plays a short scene in which the hero bows to the peak; its button skips it. With RGUI on, the
-- scene binds only actors of data files, and activation reaches only interface nodes, so his double from the hero's
-- data file steps out before him and bows to him instead.
local View = require("game/views/view")

local Cutscene = {}

local TRACK = "Hero"
-- How far before the hero his double stands.
local DOUBLE_DISTANCE = 4

local figure, isPlaying
-- The controller of the scene while it plays.
local playing

-- Gives `play` the actor to bind, and a function that gives the hero back.
local function TakeActor(play)
    if not View.IsRGUI() then
        return play(figure, function() end)
    end
    GameObjects.Create("actors/hero", "hero.prefab", false, function(_, double)
        local place = figure.transform
        double.transform.position = place.position + place.forward * DOUBLE_DISTANCE
        double.transform.rotation = place.rotation * Vellum.Quaternion.Euler(0, 180, 0)
        play(double, function()
            GameObjects.ReleaseInObj(double)
        end)
    end, WebGLLoadUtility.LoadPriority.High)
end

-- A data file's timeline arrives a few frames after its template, and before it nothing can be bound or played.
local function WhenReady(object, go)
    Vellum.Routine.Start(function()
        while not IsNil(object) do
            local director = object:GetComponent(CGController):GetPlayableDirector()
            if not IsNil(director) and director.playableAsset then
                return go(object:GetComponent(CGController))
            end
            Vellum.Routine.WaitFrames(1)
        end
    end)
end

local function Open(object)
    object.name = "cutscene"
    View.ShowThroughInterfaceCamera(object)
    WhenReady(object, function(cut)
        TakeActor(function(actor, giveBack)
            cut:AddActor(actor, TRACK)
            Cutscene.actor = actor
            playing = cut
            cut:SetPlayEndCallback(function()
                Cutscene.actor = nil
                playing = nil
                GameObjects.ReleaseInObj(object)
                giveBack()
                isPlaying = false
            end)
            cut:Play()
        end)
    end)
end

function Cutscene.Attach(stage)
    figure = stage.Hero
    isPlaying = false
    playing = nil
end

function Cutscene.Arrive(place)
    if place.name ~= "summit" then
        -- The scene belongs to the summit: travel on ends it.
        if playing then
            playing:Skip()
        end
        return
    end
    if isPlaying then
        return
    end
    isPlaying = true
    local layer = Vellum.GameObject.Find("GameRoot/UILayer").transform
    GameObjects.Create("cutscenes/summit", "summit.prefab", false, function(_, object)
        Open(object)
    end, WebGLLoadUtility.LoadPriority.High, layer)
end

return Cutscene
