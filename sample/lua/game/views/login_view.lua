local cjson = require("cjson")
local Connection = require("game/connection")
local Texts = require("game/texts")
local View = require("game/views/view")

local LoginView = {}

local view
local isBusy = false

local function GiveUp(reason)
    isBusy = false
    view:SetText("Panel/Notice", reason)
end

-- Shows why the player is still here, and takes the next tap on the button. Nothing to do once the view has closed.
function LoginView.GiveUp(reason)
    if view then
        GiveUp(reason)
    end
end

local function Enter(server)
    local name = view:Get("Panel/Name", Vellum.InputField).text
    local password = view:Get("Panel/Password", Vellum.InputField).text
    if name == "" then
        return GiveUp(Texts.needsName)
    end
    isBusy = true
    LoginView.playerName = name
    view:SetText("Panel/Notice", Texts.connecting)
    Connection.Open(server, function(isConnected)
        if isConnected then
            Connection.Login(name, password)
        else
            GiveUp(Texts.unreachable)
        end
    end)
end

local function OnLoginResult(isAccepted)
    if isAccepted == 0 then
        GiveUp(Texts.refused)
    end
end

-- With the engine's own interface the servers are pages, turned by a drag or by their dots.
local function ShowServerPages(names)
    local pages = view:Get("Panel/Servers", Korbelt.PageView)
    local feeder = view:Get("Panel/Servers", PageViewSimpleDelegate)
    feeder.NumberOfCellsDel = function()
        return #names
    end
    feeder.CellRefreshDel = function(index, page)
        page:SetActive(true)
        View.Wrap(page):SetText("Name", names[index + 1])
    end
    pages:Reload()
    return function()
        return math.max(0, math.min(pages.ActiveCellsMiddleIndex, #names - 1))
    end
end

-- The query server's answer lists the game servers.
local function OfferServers()
    local servers = cjson.decode(GameRoot.GetQueryContent()).server_list or {}
    local names = {}
    for index, server in ipairs(servers) do
        names[index] = server.name
    end
    local GetChoice
    if View.IsRGUI() then
        local choice = view:Offer("Panel/Server", names, 0)
        GetChoice = function()
            return choice.value
        end
    else
        GetChoice = ShowServerPages(names)
    end
    view:OnClick("Panel/Enter", function()
        if #servers == 0 then
            GiveUp(Texts.unreachable)
        elseif not isBusy then
            Enter(servers[GetChoice() + 1])
        end
    end)
end

function LoginView.Open(done)
    Connection.onLoginResult = OnLoginResult
    View.Open("login", function(opened)
        view = opened
        OfferServers()
        done()
    end)
end

function LoginView.Close()
    if view then
        view:Close()
        view = nil
    end
end

return LoginView
