-- What the hero leaves behind: a footprint out of the water and the sound of a step at every stride, and, on travelling, a click and
-- the burst of petals, which plays again from its start each time.
local AudioManager = Korbelt.AudioManager
local Vector3 = Vellum.Vector3

local Trail = {}

local STRIDE = 0.8 -- metres between two steps
local FOOT_APART = 0.12 -- from the middle of the body to either foot
-- A foot over water's surface that lies no deeper than this below it stands in the water's picture, at its edge
-- or on it. The lake of a place without one waits far deeper.
local WATER_REACH = 1

local WATER_LAYER = Vellum.Layers.NameToLayer("Water")

local hero, mover, footprints, burst
local assets = {}
local lastPlace, walked, isLeftFoot = nil, 0, true

local function Load(name, class)
    AssetLoadPools.LoadAsset("stage", name, class, function(_, asset)
        assets[name] = asset
    end, WebGLLoadUtility.LoadPriority.High, false)
end

local function IsInWater(foot)
    return mover:Height(WATER_LAYER, foot) > foot.y - WATER_REACH
end

local function Step(place)
    local right = hero.right
    local foot = place + right * (isLeftFoot and -FOOT_APART or FOOT_APART)
    isLeftFoot = not isLeftFoot
    -- Water takes no footprint.
    if assets["step.asset"] and not IsInWater(foot) then
        footprints:AddFootprint(foot, hero.forward, right, assets["step.asset"])
    end
    if assets["walk.asset"] then
        AudioManager.Play(assets["walk.asset"], foot)
    end
end

local function Update()
    local place = hero.position
    if lastPlace then
        walked = walked + Vector3.Distance(place, lastPlace)
        if walked >= STRIDE then
            walked = walked - STRIDE
            Step(place)
        end
    end
    lastPlace = place
end

function Trail.Attach(stage)
    hero = stage.Hero.transform
    mover = stage.Hero:GetComponent(MoveableObject)
    footprints = stage.Footsteps:GetComponent(Korbelt.FootprintMesh)
    burst = stage.Burst:GetComponent(Korbelt.EffectControl)
    Load("step.asset", Korbelt.Footprint)
    Load("walk.asset", Korbelt.AudioItem)
    Load("click.asset", Korbelt.AudioItem)
    AssetLoadPools.LoadAsset("stage", "step.mat", Vellum.Material, function(_, material)
        footprints:Initialize(64, material)
    end, WebGLLoadUtility.LoadPriority.High, false)
    Vellum.Looper.Add(Update)
end

--- A click, and the burst around the hero, from its start: Play alone would go on from where the timer stands.
function Trail.Flourish()
    if assets["click.asset"] then
        AudioManager.Play(assets["click.asset"])
    end
    burst.transform.position = hero.position + Vector3.up
    burst:Reset()
    burst:Play()
end

return Trail
