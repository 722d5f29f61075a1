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

-- How long a notice stays up.
local NOTICE_SECONDS = 5

local view, place, hasChat, notice
-- Counts the notices shown, so that an older one's timer leaves a newer one up.
local noticeCount = 0

local function HideNotice()
    notice:SetActive(false)
end

local function Travel()
    HideNotice()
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
    notice = view.object.transform:Find("Notice").gameObject
    ConnectJoystick()
    hasChat = not IsNil(view.object.transform:Find("Chat"))
    if hasChat then
        Chat.Attach(view, Travel)
    end
    PreviewView.Open()
    Minimap.Attach(view, Hero.transform)
end

local function Refresh()
    HideNotice()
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

-- Tells the player why the world is as it was, for a while. Nothing to do before the HUD has opened.
function HudView.Tell(reason)
    if not view then
        return
    end
    view:SetText("Notice/Label", reason)
    notice:SetActive(true)
    noticeCount = noticeCount + 1
    local shown = noticeCount
    Vellum.Routine.Start(function()
        Vellum.Routine.WaitSeconds(NOTICE_SECONDS)
        if shown == noticeCount then
            HideNotice()
        end
    end)
end

return HudView
