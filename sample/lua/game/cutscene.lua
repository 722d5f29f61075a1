-- Entering the summit plays a short scene in which the hero bows to the peak; its button skips it. With RGUI on, the
-- scene binds only actors of data files, and activation reaches only interface nodes, so his double from the hero's
-- data file steps out before him and bows to him instead.
local View = require("game/views/view")

local Cutscene = {}

local TRACK = "Hero"
-- How far before the hero his double stands.
local DOUBLE_DISTANCE = 4

local figure, isPlaying, isAtSummit
-- The controller of the scene while it plays.
local playing
-- Ends the scene that is shown, whether it plays yet or not.
local skipScene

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
local function WhenReady(object, isOver, go)
    Vellum.Routine.Start(function()
        while not isOver() and not IsNil(object) do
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
    local isOver = false
    local giveBack = function() end
    local function Close()
        if isOver then
            return
        end
        isOver = true
        Cutscene.actor = nil
        playing = nil
        skipScene = nil
        GameObjects.ReleaseInObj(object)
        giveBack()
        isPlaying = false
    end
    -- The controller skips only while its director plays; before then the button ends the scene here, so that it
    -- works from the moment that it shows. With RGUI on this listener replaces the controller's own.
    local function Skip()
        if isOver then
            return
        end
        if playing then
            playing:Skip()
        end
        if not isOver then
            if playing then
                playing:Stop()
            end
            Close()
        end
    end
    skipScene = Skip
    View.Wrap(object):OnClick("Skip", Skip)
    WhenReady(object, function()
        return isOver
    end, function(cut)
        TakeActor(function(actor, giveActorBack)
            giveBack = giveActorBack
            if isOver then
                return giveBack()
            end
            cut:AddActor(actor, TRACK)
            Cutscene.actor = actor
            playing = cut
            cut:SetPlayEndCallback(Close)
            cut:Play()
        end)
    end)
end

function Cutscene.Attach(stage)
    figure = stage.Hero
    isPlaying = false
    isAtSummit = false
    playing = nil
    skipScene = nil
end

function Cutscene.Arrive(place)
    isAtSummit = place.name == "summit"
    if not isAtSummit then
        -- The scene belongs to the summit: travel on ends it.
        if skipScene then
            skipScene()
        end
        return
    end
    if isPlaying then
        return
    end
    isPlaying = true
    local layer = Vellum.GameObject.Find("GameRoot/UILayer").transform
    GameObjects.Create("cutscenes/summit", "summit.prefab", false, function(_, object)
        if object and isAtSummit then
            return Open(object)
        end
        -- The scene could not be downloaded, and the next arrival asks again; or the hero travelled on before it came.
        if object then
            GameObjects.ReleaseInObj(object)
        end
        isPlaying = false
    end, WebGLLoadUtility.LoadPriority.High, layer)
end

return Cutscene
