-- Beside the engine's HUD, the hero's likeness in a panel that scrolls, with sparks at his feet. RGUI's HUD has none.
local View = require("game/views/view")

local PreviewView = {}

local isRequested = false

function PreviewView.Open()
    if isRequested or View.IsRGUI() then
        return
    end
    isRequested = true
    View.Open("preview", function() end)
end

return PreviewView
