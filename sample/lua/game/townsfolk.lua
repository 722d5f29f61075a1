-- The village's townsfolk stand on the stage, each under a plate that names it; the plates keep over their heads and
-- shrink with the distance by themselves. Elsewhere they wait far below the ground, because with RGUI on activation
-- reaches only interface nodes.
local Texts = require("game/texts")
local View = require("game/views/view")

local Townsfolk = {}

-- As the stage names them.
local NAMES = { "Elder", "Smith", "Herbalist", "Fisher", "Boatman", "Monk", "Scholar", "Potter", "Cook", "Embroiderer" }

local PARKING_DEPTH = 200

local people = {}
-- Where each stands in the village.
local homes = {}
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
        homes[name] = stage[name].transform.position
    end
    plates, isRequested = nil, false
end

function Townsfolk.Arrive(place)
    local isHere = place.name == "village"
    for _, name in ipairs(NAMES) do
        local depth = isHere and 0 or PARKING_DEPTH
        people[name].transform.position = homes[name] + Vellum.Vector3.down * depth
    end
    ShowPlates(isHere)
end

return Townsfolk
