-- What lies over the world: the name plate, the menu, the joystick and the chat.
local Chat = require("game/views/chat")
local Connection = require("game/connection")
local Hero = require("game/hero")
local Minimap = require("game/views/minimap")
local OpenBag = require("game/views/bag_view")
local OpenSettings = require("game/views/settings_view")
local PreviewView = require("game/views/preview_view")
local Places = require("game/places")
local Texts = require("game/texts")
local Trail = require("game/trail")
local View = require("game/views/view")

local HudView = {}

local view, place, hasChat

local function Travel()
    Trail.Flourish()
    Connection.Travel(place.onward)
end

local function ConnectJoystick()
    local joystick = view:Get("Joystick", UIJoystick)
    joystick:AddDragUpdateListener(function(x, y)
        Hero.stick = Vellum.Vector2.New(x, y)
    end)
    joystick:AddDragEndListener(function()
        Hero.stick = Vellum.Vector2.zero
    end)
end

local function Prepare(playerName)
    view:SetText("Plate/Name", playerName)
    view:OnClick("Bag", OpenBag)
    view:OnClick("Settings", OpenSettings)
    view:OnClick("Travel", Travel)
    ConnectJoystick()
    hasChat = not IsNil(view.object.transform:Find("Chat"))
    if hasChat then
        Chat.Attach(view, Travel)
    end
    PreviewView.Open()
    Minimap.Attach(view, Hero.transform)
end

local function Refresh()
    view:SetText("Plate/Place", Texts.places[place.name])
    if hasChat then
        Chat.Suggest(Texts.places[Places.Get(place.onward).name])
    end
    Minimap.Show(place)
end

function HudView.Show(playerName, shownPlace, done)
    place = shownPlace
    if view then
        Refresh()
        return done()
    end
    View.Open("hud", function(opened)
        view = opened
        Prepare(playerName)
        Refresh()
        done()
    end)
end

return HudView
