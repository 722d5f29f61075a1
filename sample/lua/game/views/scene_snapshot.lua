-- A still, blurred picture of the scene for a view to lie over. The scene camera draws it into a texture of its own
-- for two frames and then rests, until the view closes.
local SceneSnapshot = {}

local camera

local function Backdrop(view)
    return view:Get("Backdrop", Vellum.RawImage)
end

function SceneSnapshot.Take(view)
    camera = Vellum.Camera.main
    if IsNil(camera) then
        return
    end
    -- The snapshot fills an engine raw image, which lies beside the camera; the view's backdrop shows the same texture.
    local carrier = camera:GetComponentInChildren(Vellum.RawImage, true)
    local snapshot = camera:GetComponent(UICameraSnapshotF4)
    snapshot:SetCloseMainCameraFunc(function()
        camera.enabled = false
    end)
    snapshot:SnapShot(carrier)
    Backdrop(view).texture = carrier.texture
end

function SceneSnapshot.Give(view)
    if not camera or IsNil(camera) then
        return
    end
    -- The texture goes back to the pool of temporary textures, where another may take it.
    Backdrop(view).texture = nil
    camera:GetComponentInChildren(Vellum.RawImage, true).texture = nil
    camera.enabled = true
    camera:GetComponent(UICameraSnapshotF4):DelSnapShotImg()
    camera = nil
end

return SceneSnapshot
