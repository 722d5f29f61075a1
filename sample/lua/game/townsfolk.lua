-- The village's townsfolk stand on the stage, each under a plate that names it; the plates keep over their heads and
-- shrink with the distance by themselves. Elsewhere they wait far below the ground, because with RGUI on activation
-- reaches only interface nodes.
local Texts = require("game/texts")
local View = require("game/views/view")

local Townsfolk = {}

-- As the stage and the templates name them.
local NAMES = { "Elder", "Smith", "Herbalist", "Fisher", "Boatman", "Monk", "Scholar", "Potter", "Cook", "Embroiderer" }

local PARKING_DEPTH = 200

-- The townsman whose hair the settings change, and his two hairs: the plain one he wears and the hat. The ids tell
-- the skin change which part he has on. He comes from a template of his own rather than the stage, because with RGUI
-- on only an actor of a data file takes the parts of data files.
local HATTED = "Smith"
local FOLK = "actors/townsfolk"
local PARTS = "actors/parts"
local HAIRS = {
    [false] = { asset = "hair_plain.prefab", resId = 1 },
    [true] = { asset = "hair_hat.prefab", resId = 2 },
}

local people = {}
-- Where each stands in the village, and the point over its head that its plate keeps to.
local homes = {}
local heads = {}
local plates, isRequested, isHere, isStopped
-- Whether the hatted one's template has come, or failed to: the plates wait for him.
local isSettled

local function Label(view)
    for _, name in ipairs(NAMES) do
        local head = heads[name]
        if head then
            view:SetText(name .. "/Name", Texts.townsfolk[name])
            view:Get(name, UIFollowTarget).Target = head
            view:Get(name, UIFollowDistance).TargetTransform = head
        else
            -- Nobody to name: his template could not be downloaded.
            view.object.transform:Find(name).gameObject:SetActive(false)
        end
    end
end

local function ShowPlates()
    if plates then
        plates.object:SetActive(isHere)
    elseif isHere and isSettled and not isRequested then
        isRequested = true
        View.Open("plates", function(view)
            plates = view
            Label(view)
        end)
    end
end

local function Place(name)
    local depth = isHere and 0 or PARKING_DEPTH
    people[name].transform.position = homes[name] + Vellum.Vector3.down * depth
end

local function Welcome(name, person)
    person.name = name
    people[name] = person
    homes[name] = person.transform.position
    heads[name] = person.transform:Find("Head")
    Place(name)
end

-- Made under no parent, where a restart would leave him behind.
local function MakeHatted()
    GameObjects.Create(FOLK, string.lower(HATTED) .. ".prefab", false, function(_, person)
        if isStopped then
            return GameObjects.ReleaseInObj(person)
        end
        if person then
            Welcome(HATTED, person)
        end
        isSettled = true
        ShowPlates()
    end, WebGLLoadUtility.LoadPriority.High)
end

function Townsfolk.Attach(stage)
    people, homes, heads = {}, {}, {}
    for _, name in ipairs(NAMES) do
        local person = stage[name]
        if person then
            people[name] = person
            homes[name] = person.transform.position
            -- By the whole path: with RGUI on, a transform finds only the children of interface nodes.
            heads[name] = Vellum.GameObject.Find(name .. "/Head").transform
        end
    end
    plates, isRequested, isHere, isStopped, isSettled = nil, false, false, false, false
    Townsfolk.isHatted = false
    MakeHatted()
end

function Townsfolk.Stop()
    isStopped = true
    local smith = people[HATTED]
    if smith and not IsNil(smith) then
        GameObjects.ReleaseInObj(smith)
    end
    people = {}
end

-- The part object only lends its mesh, bones and materials; it goes back to its pool once the smith has taken them
-- over, and with it the hold on its template, since his mesh attachment and materials keep what he now wears.
function Townsfolk.SetHatted(isHatted)
    local hair = HAIRS[isHatted]
    GameObjects.Create(PARTS, hair.asset, false, function(_, part)
        if not part then
            return
        end
        local smith = people[HATTED]
        if smith and not IsNil(smith) then
            smith:GetComponent(ChangeSkin):ChangeHair(part:GetComponent(ActorRender), hair.resId)
            Townsfolk.isHatted = isHatted
        end
        GameObjects.ReleaseInObj(part)
    end, WebGLLoadUtility.LoadPriority.High)
end

function Townsfolk.Arrive(place)
    isHere = place.name == "village"
    for name in pairs(people) do
        Place(name)
    end
    ShowPlates()
end

return Townsfolk
