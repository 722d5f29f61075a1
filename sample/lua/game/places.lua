-- The scenes, by the ids that the server gives them.
local Places = {}

local all = {
    { name = "village", hasLake = true, start = Vellum.Vector3.New(0, 0, -14), onward = 2 },
    { name = "summit", hasLake = false, start = Vellum.Vector3.New(0, 0, -12), onward = 1 },
}

function Places.Get(sceneId)
    return assert(all[sceneId], "the server named an unknown scene")
end

return Places
