-- Walks the figure over the ground, with the camera behind.
local Input, KeyCode = Vellum.Input, Vellum.KeyCode
local Quaternion, Vector2, Vector3 = Vellum.Quaternion, Vellum.Vector2, Vellum.Vector3

local Hero = {
    stick = Vector2.zero,
    hearsKeys = true,
}

local SPEED = 6
local TURN_SPEED = 720
local CAMERA_SWING = 50 -- degrees a second, while walking sideways
local CAMERA_OFFSET = Vector3.New(0, 3.1, -7)
local CAMERA_AIM = Vector3.New(0, 2.2, 0)
local LOWEST_GROUND = -0.5 -- below it lies water, or a cliff
local REACH = 70

local animator, camera, heights
local cameraYaw = 0

local function GetGroundHeight(x, z)
    local column, across = math.modf((x + heights.side / 2) / heights.cell + 1)
    local row, along = math.modf((z + heights.side / 2) / heights.cell + 1)
    local function OnRow(line)
        return line[column] + (line[column + 1] - line[column]) * across
    end
    return OnRow(heights[row]) * (1 - along) + OnRow(heights[row + 1]) * along
end

local function OnGround(position)
    return Vector3.New(position.x, GetGroundHeight(position.x, position.z), position.z)
end

local function Held(key, otherKey)
    return Hero.hearsKeys and (Input.GetKey(key) or Input.GetKey(otherKey)) and 1 or 0
end

local function ReadWish()
    local right = Held(KeyCode.D, KeyCode.RightArrow) - Held(KeyCode.A, KeyCode.LeftArrow)
    local ahead = Held(KeyCode.W, KeyCode.UpArrow) - Held(KeyCode.S, KeyCode.DownArrow)
    return (Vector2.New(right, ahead) + Hero.stick.normalized).normalized
end

local function Walk(wish, delta)
    local body = Hero.transform
    local direction = Quaternion.Euler(0, cameraYaw, 0) * Vector3.New(wish.x, 0, wish.y)
    local step = OnGround(body.position + direction * (SPEED * delta))
    if step.y > LOWEST_GROUND and step.magnitude < REACH then
        body.position = step
    end
    body.rotation = Quaternion.RotateTowards(body.rotation, Quaternion.LookRotation(direction), TURN_SPEED * delta)
    cameraYaw = cameraYaw + wish.x * CAMERA_SWING * delta
end

local function Follow()
    local feet = Hero.transform.position
    local eye = feet + Quaternion.Euler(0, cameraYaw, 0) * CAMERA_OFFSET
    eye.y = math.max(eye.y, GetGroundHeight(eye.x, eye.z) + 1)
    camera.position = eye
    camera:LookAt(feet + CAMERA_AIM)
end

local function Update(delta)
    local wish = ReadWish()
    local isRunning = wish.sqrMagnitude > 0
    animator:SetBool("isRunning", isRunning)
    if isRunning then
        Walk(wish, delta)
    end
    Follow()
end

function Hero.Attach(figure, cameraObject)
    Hero.transform = figure.transform
    animator = figure:GetComponent(Vellum.Animator)
    camera = cameraObject.transform
    Vellum.Looper.Add(Update)
end

function Hero.Place(position, placeHeights)
    heights = placeHeights
    cameraYaw = 0
    Hero.transform:SetPositionAndRotation(OnGround(position), Quaternion.identity)
    Follow()
end

return Hero
