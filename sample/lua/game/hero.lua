-- Walks the figure by its mover: a short step ahead while the stick or the keys are held, or along a path to a tapped
-- point; a leap on the space key, which leaves afterimages, and a turn to the camera when the figure itself is tapped. The follow camera keeps
-- behind the figure by itself.
local Input, KeyCode = Vellum.Input, Vellum.KeyCode
local Quaternion, Vector2, Vector3 = Vellum.Quaternion, Vellum.Vector2, Vellum.Vector3

local Hero = {
    stick = Vector2.zero,
    hearsKeys = true,
}

local SPEED = 6
local TURN_SPEED = 12 -- the share of the turn that one second eases in
local STEP_AHEAD = 1
local MOVE_REACHED = 1
-- The leap's afterimages: the ghost template of type 1, one each tenth of a second while the rise lasts.
local GHOST_TYPE = 1
local GHOST_COUNT = 5
local GHOST_INTERVAL = 0.1

local animator, camera, follow, mover, finder, grid, leap, ghost
-- The points still ahead on the way to a tapped place, or nil.
local path
local isSteering = false

local function ToCell(point)
    return math.floor((point.x - grid.origin) / grid.cell), math.floor((point.z - grid.origin) / grid.cell)
end

local function CellCentre(x, y)
    return Vector3.New(grid.origin + (x + 0.5) * grid.cell, 0, grid.origin + (y + 0.5) * grid.cell)
end

local function IsOpen(point)
    return not finder:IsBlock(ToCell(point))
end

local function Held(key, otherKey)
    return Hero.hearsKeys and (Input.GetKey(key) or Input.GetKey(otherKey)) and 1 or 0
end

local function ReadWish()
    local right = Held(KeyCode.D, KeyCode.RightArrow) - Held(KeyCode.A, KeyCode.LeftArrow)
    local ahead = Held(KeyCode.W, KeyCode.UpArrow) - Held(KeyCode.S, KeyCode.DownArrow)
    return (Vector2.New(right, ahead) + Hero.stick.normalized).normalized
end

local function WalkOn()
    local target = path and table.remove(path, 1)
    if not target then
        path = nil
        return
    end
    mover:MoveTo(target, SPEED)
    mover:RotateTo(target, TURN_SPEED)
end

local function OnMoved(code)
    if code == MOVE_REACHED and path then
        WalkOn()
    elseif not isSteering then
        path = nil
    end
end

local function OnTapGround(hit)
    local fromX, fromY = ToCell(Hero.transform.position)
    local toX, toY = ToCell(hit.point)
    path = {}
    if finder:FindWay(fromX, fromY, toX, toY) then
        finder:GenerateInflexPoints(0)
        for index = 1, finder:GetPathLenth() - 1 do
            path[index] = CellCentre(finder:GetPathPoint(index))
        end
    end
    -- The last corner is only the tapped cell: the walk ends on the point itself.
    path[math.max(#path, 1)] = hit.point
    WalkOn()
end

local function Steer(wish)
    -- The wish is in the camera's view: ahead is where it looks.
    local direction = Quaternion.Euler(0, camera.eulerAngles.y, 0) * Vector3.New(wish.x, 0, wish.y)
    if not mover.IsOnGround then
        mover:AdjustMoveMent(direction.x, direction.z)
        return
    end
    path = nil
    isSteering = true
    local ahead = Hero.transform.position + direction * STEP_AHEAD
    if IsOpen(ahead) then
        mover:MoveTo(ahead, SPEED)
    else
        mover:StopMove()
    end
    mover:RotateTo(ahead, TURN_SPEED)
end

local function Leap()
    if mover.IsOnGround then
        mover.enableQingGong = true
        mover:Jump(leap)
        ghost:ShowGhost(GHOST_TYPE, GHOST_COUNT, 0, GHOST_INTERVAL)
    end
end

-- Stops where he stands and turns to the point.
function Hero.TurnTo(point)
    path = nil
    mover:StopMove()
    mover:RotateTo(point, TURN_SPEED)
end

local function FaceTheCamera()
    Hero.TurnTo(camera.position)
end

local function OnLeapState(state)
    if state == QingGongState.OnGround or state == QingGongState.Stop then
        mover.enableQingGong = false
    end
end

local function Update()
    local wish = ReadWish()
    if wish.sqrMagnitude > 0 then
        Steer(wish)
    elseif isSteering then
        isSteering = false
        mover:StopMove()
    end
    if Hero.hearsKeys and Input.GetKeyDown(KeyCode.Space) then
        Leap()
    end
    animator:SetBool("isRunning", isSteering or path ~= nil)
end

function Hero.Attach(figure, cameraObject)
    Hero.transform = figure.transform
    animator = figure:GetComponent(Vellum.Animator)
    mover = figure:GetComponent(MoveableObject)
    mover:SetMoveCallback(OnMoved)
    mover:SetStateChangeCallBack(OnLeapState)
    camera = cameraObject.transform
    follow = cameraObject:GetComponent(CameraFollow)
    follow.Target = figure.transform
    leap = Vellum.Resources.Load("hero_jump")
    ghost = CharacterGhost.Bind(figure)
    finder = GridFindWay.New()
    ClickManager.Instance:ListenClickGround(OnTapGround)
    figure:GetComponent(ClickableObject):SetClickListener(FaceTheCamera)
    Vellum.Looper.Add(Update)
end

function Hero.Place(position, placeGrid)
    grid = placeGrid
    finder:LoadData(grid.sceneId, grid.side, grid.side, "", grid.valued)
    mover:SetGridFindWay(finder)
    mover:SetLogicMap(grid.origin, grid.origin, grid.cell, grid.cell)
    path = nil
    mover:StopMove()
    mover:SetRotation(Quaternion.identity)
    mover:SetPosition(position)
    -- A new place starts behind the figure, without a swing from where the last one ended.
    follow:ChangeAngle(follow.OriginAngle)
    follow:SyncRotation()
    follow:SyncImmediate()
end

return Hero
