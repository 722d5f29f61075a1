-- From the login view into the world, and back to the start when the server is lost.
local Connection = require("game/connection")
local HudView = require("game/views/hud_view")
local LoadingView = require("lib/loading_view")
local LoginView = require("game/views/login_view")
local Places = require("game/places")
local Practice = require("game/practice")
local Settings = require("game/settings")
local Sound = require("game/sound")
local Texts = require("game/texts")
local Townsfolk = require("game/townsfolk")
local World = require("game/world")

local Game = {}

local function OnSceneChange(sceneId)
    local place = Places.Get(sceneId)
    World.Enter(place, function(isEntered)
        if isEntered then
            HudView.Show(LoginView.playerName, place, LoginView.Close)
        else
            -- Another tap on the login view's button, or on a journey the travel button, asks again; the hero stays
            -- where he is. Only one of the two views is open.
            LoginView.GiveUp(Texts.sceneMissing)
            HudView.Tell(Texts.sceneMissing)
        end
    end)
end

local function OnDisconnect()
    GameRoot.Instance:Restart()
end

function Game.Stop()
    Connection.Close()
    Sound.Stop()
    Practice.Stop()
    Townsfolk.Stop()
end

function Game.Start()
    Connection.onSceneChange = OnSceneChange
    Connection.onDisconnect = OnDisconnect
    Settings.Apply()
    Sound.Start()
    LoginView.Open(function()
        LoadingView.Close()
        print("the sample is ready")
    end)
end

return Game
