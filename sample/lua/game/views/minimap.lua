-- The village from above, with a mark where the hero stands. The scene's minimap camera tells where that is on the
-- picture; other places have no picture.
local Minimap = {}

local MAP_BUNDLE = "uis/minimap"
local MAP_NAME = "village.png"

local panel, mark, map, hero
local picture, isRequested

local function Update()
    local camera = RSceneEngine.GetMinimapCamera(false)
    if IsNil(panel) or not panel.activeSelf or IsNil(camera) then
        return
    end
    local uv = camera:TransformWorldToUV(hero.position)
    local rect = map.rect
    mark.anchoredPosition = Vellum.Vector2.New(uv.x * rect.width, uv.y * rect.height)
end

local function ShowPicture()
    map:GetComponent(Vellum.RawImage).texture = picture
    local camera = RSceneEngine.GetMinimapCamera(false)
    if not IsNil(camera) then
        camera.MapTexture = picture
    end
end

function Minimap.Attach(view, heroTransform)
    panel = view.object.transform:Find("Minimap").gameObject
    map = view.object.transform:Find("Minimap/Map")
    mark = view.object.transform:Find("Minimap/Map/Hero")
    hero = heroTransform
    panel:SetActive(false)
    Vellum.Looper.Add(Update)
end

function Minimap.Show(place)
    local hasMap = place.name == "village"
    panel:SetActive(hasMap)
    if not hasMap then
        return
    end
    if picture then
        return ShowPicture()
    end
    if not isRequested then
        isRequested = true
        AssetLoadPools.LoadAsset(MAP_BUNDLE, MAP_NAME, Vellum.Texture2D, function(_, texture)
            picture = texture
            if texture then
                ShowPicture()
            end
        end, WebGLLoadUtility.LoadPriority.High, false)
    end
end

return Minimap
