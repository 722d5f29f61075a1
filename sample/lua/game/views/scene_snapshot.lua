-- A still, blurred picture of the scene for a view to lie over. The scene camera draws it into a texture of its own
-- for two frames and then rests, until the view closes.
local SceneSnapshot = {}

local camera, isOpen

local function Backdrop(view)
    return view:Get("Backdrop", Vellum.RawImage)
end

-- The snapshot fills an engine raw image, which lies beside the camera; the view's backdrop shows the same texture.
local function Carrier()
    return camera:GetComponentInChildren(Vellum.RawImage, true)
end

function SceneSnapshot.Take(view)
    camera = Vellum.Camera.main
    if IsNil(camera) then
        return
    end
    isOpen = true
    local snapshot = camera:GetComponent(UICameraSnapshotF4)
    snapshot:SetCloseMainCameraFunc(function()
        -- A view closed before the picture was done leaves the camera awake, and only the texture to give back.
        if isOpen then
            camera.enabled = false
        else
            snapshot:DelSnapShotImg()
        end
    end)
    snapshot:SnapShot(Carrier())
    Backdrop(view).texture = Carrier().texture
end

function SceneSnapshot.Give(view)
    if not camera or IsNil(camera) then
        return
    end
    isOpen = false
    Backdrop(view).texture = nil
    Carrier().texture = nil
    -- While the camera still draws the picture, the texture stays its destination until it is done.
    if not camera.enabled then
        camera.enabled = true
        camera:GetComponent(UICameraSnapshotF4):DelSnapShotImg()
    end
end

return SceneSnapshot
