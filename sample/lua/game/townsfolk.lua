-- The village's townsfolk stand on the stage, shown only in the village, each under a plate that names it. The
-- plates keep over their heads and shrink with the distance by themselves.
local Texts = require("game/texts")
local View = require("game/views/view")

local Townsfolk = {}

-- As the stage names them.
local NAMES = { "Elder", "Smith", "Herbalist" }

local people = {}
local plates, isRequested

local function Label(view)
    for _, name in ipairs(NAMES) do
        -- By the whole path: with RGUI on, a transform finds only the children of interface nodes.
        local head = Vellum.GameObject.Find(name .. "/Head").transform
        view:SetText(name .. "/Name", Texts.townsfolk[name])
        view:Get(name, UIFollowTarget).Target = head
        view:Get(name, UIFollowDistance).TargetTransform = head
    end
end

local function ShowPlates(isShown)
    if plates then
        plates.object:SetActive(isShown)
    elseif isShown and not isRequested then
        isRequested = true
        View.Open("plates", function(view)
            plates = view
            Label(view)
        end)
    end
end

function Townsfolk.Attach(stage)
    for _, name in ipairs(NAMES) do
        people[name] = stage[name]
    end
    plates, isRequested = nil, false
end

function Townsfolk.Arrive(place)
    local isHere = place.name == "village"
    for _, name in ipairs(NAMES) do
        people[name]:SetActive(isHere)
    end
    ShowPlates(isHere)
end

return Townsfolk
