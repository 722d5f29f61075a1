-- The practice post in the village. A tap on it throws a dart from the hero's hand; the hit flashes, shakes the camera
-- and rocks the post once for each share of the hurt that its controller hands out. Elsewhere the post waits far below
-- the ground, as the townsfolk do.
local View = require("game/views/view")
local Vector3 = Vellum.Vector3

-- `hits` counts the darts that struck since the stage came, and `shares` holds what the last one's hurt handed out,
-- for whoever wants to show or check them.
local Practice = {}

local EFFECTS = "effects/practice"
-- As the post's controller names the hurt of a throw.
local ACTION = "practice"
local PARKING_DEPTH = 200

local post, home, mark, hand, animator, controller
-- Made once a stage and thrown again and again; with RGUI on the flash too, which a data file's dart does not load.
local dart, flash
local made = {}
local isFlying, isStopped

-- Each comes at the world's origin, in the middle of the street, and with RGUI on its glow would show there at once; it
-- waits far below the ground until it is thrown or struck.
local function Create(name, done)
    GameObjects.Create(EFFECTS, name, false, function(_, object)
        if isStopped then
            return GameObjects.ReleaseInObj(object)
        end
        object.transform.position = Vector3.down * PARKING_DEPTH
        made[name] = object
        done(object)
    end, WebGLLoadUtility.LoadPriority.High)
end

-- Its own effect control, which is the interface's twin with RGUI on.
local function EffectOf(object)
    return object:GetComponent(Korbelt.EffectControl)
end

local function Play(effect, position)
    effect.transform.position = position
    -- Play alone would go on from where the timer stands.
    effect:Reset()
    effect:Play()
end

local function Shake()
    if View.IsRGUI() then
        RGUICameraShake.Shake()
    else
        CameraShake.Shake()
    end
end

local function OnHurt(share)
    Practice.shares[#Practice.shares + 1] = share
    animator:Play("hurt", 0, 0)
end

local function OnHit()
    Practice.hits = Practice.hits + 1
    Practice.shares = {}
    if flash then
        Play(flash, mark.position)
    end
    Shake()
    controller:PlayHurt(ACTION, OnHurt)
end

local function OnLanded()
    isFlying = false
    EffectOf(dart):Stop()
end

local function Throw()
    if isFlying or not dart then
        return
    end
    isFlying = true
    require("game/hero").TurnTo(post.transform.position)
    dart.transform.position = hand.position
    dart:GetComponent(Projectile):Play(Vector3.one, mark, 0, OnHit, OnLanded)
end

-- The engine's dart loads its flash by itself and hands it over here, placed where the dart struck.
local function OnHitEffect(effect, position)
    Play(effect, position)
end

function Practice.Attach(stage)
    post = stage.Post
    home = post.transform.position
    mark = Vellum.GameObject.Find("Post/Mark").transform
    hand = Vellum.GameObject.Find("Hero/Hips/ArmR/HandR").transform
    animator = post:GetComponent(Vellum.Animator)
    controller = post:GetComponent(ActorController)
    post:GetComponent(ClickableObject):SetClickListener(Throw)
    EventDispatcher.Instance.ProjectileSingleEffectFunc = OnHitEffect
    dart, flash, isFlying, isStopped = nil, nil, false, false
    Practice.hits, Practice.shares = 0, {}
    Create("dart.prefab", function(object)
        dart = object
    end)
    if View.IsRGUI() then
        Create("spark.prefab", function(object)
            flash = EffectOf(object)
        end)
    end
end

-- Both were made under no parent, where a restart would leave them behind.
function Practice.Stop()
    isStopped = true
    for _, object in pairs(made) do
        GameObjects.ReleaseInObj(object)
    end
    made, dart, flash = {}, nil, nil
end

function Practice.Arrive(place)
    local depth = place.name == "village" and 0 or PARKING_DEPTH
    post.transform.position = home + Vector3.down * depth
end

return Practice
