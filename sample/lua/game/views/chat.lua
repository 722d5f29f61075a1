-- The last few lines that were said. They may hold emoji, such as [smile].
local Connection = require("game/connection")
local Hero = require("game/hero")
local Texts = require("game/texts")
local View = require("game/views/view")

local Chat = {}

local KEPT_LINES = 4
local LINK = 0

local lines = {}
local log, onLink

local function ShowLines(text)
    if View.IsRGUI() then
        log:SetText(text)
    else
        log.text = text
    end
end

local function AddLine(line)
    table.insert(lines, line)
    if #lines > KEPT_LINES then
        table.remove(lines, 1)
    end
    ShowLines(table.concat(lines, "\n"))
    log:AddClickListener(onLink, LINK)
end

-- What players write must not be read as tags.
local function Plain(text)
    return (text:gsub("<", "＜"))
end

function Chat.Attach(view, followLink)
    log = view:Get("Chat/Lines/Log", EmojiText)
    onLink = followLink
    local field = view:Get("Chat/Line", Vellum.InputField)
    view:OnClick("Chat/Send", function()
        if field.text ~= "" then
            Connection.Say(field.text)
            field.text = ""
        end
    end)
    Connection.onSaid = function(name, text)
        AddLine(string.format("<color=#E8C77E>%s</color>  %s", Plain(name), Plain(text)))
    end
    Vellum.Looper.Add(function()
        Hero.hearsKeys = not field.isFocused
    end)
end

-- Starts over in a new place, with a link to the next.
function Chat.Suggest(placeName)
    lines = {}
    AddLine(Texts.welcome:format(string.format("<button><%d><color=#8FD8FF><line>%s</line></color></button>", LINK, placeName)))
end

return Chat
