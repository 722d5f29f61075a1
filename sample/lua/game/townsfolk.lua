-- The village's townsfolk stand on the stage, each under a plate that names it; the plates keep over their heads and
-- shrink with the distance by themselves. Elsewhere they wait far below the ground, because with RGUI on activation
-- reaches only interface nodes.
local Texts = require("game/texts")
local View = require("game/views/view")

local Townsfolk = {}

-- As the stage names them.
local NAMES = { "Elder", "Smith", "Herbalist", "Fisher", "Boatman", "Monk", "Scholar", "Potter", "Cook", "Embroiderer" }

local PARKING_DEPTH = 200

-- The townsman whose hair the settings change, and his two hairs: the plain one he wears and the hat. The ids tell
-- the skin change which part he has on.
local HATTED = "Smith"
local PARTS = "actors/parts"
local HAIRS = {
    [false] = { asset = "hair_plain.prefab", resId = 1 },
    [true] = { asset = "hair_hat.prefab", resId = 2 },
}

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
    Townsfolk.isHatted = false
end

-- The part object only lends its mesh, bones and materials; it goes once the smith has taken them over, and so does
-- the request for its template, since his mesh attachment and materials hold what he now wears.
function Townsfolk.SetHatted(isHatted)
    local hair = HAIRS[isHatted]
    AssetLoadPools.LoadAsset(PARTS, hair.asset, Vellum.GameObject, function(id, template)
        local smith = people[HATTED]
        if template and not IsNil(smith) then
            local part = Vellum.Object.Instantiate(template)
            smith:GetComponent(ChangeSkin):ChangeHair(part:GetComponent(ActorRender), hair.resId)
            Vellum.Object.Destroy(part)
            Townsfolk.isHatted = isHatted
        end
        AssetLoadPools.Release(id)
    end, WebGLLoadUtility.LoadPriority.High, false)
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
