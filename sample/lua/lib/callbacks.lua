-- The client's services hold no closures. A request carries a number from here, and its completion comes back to it.
local Callbacks = {}

local waiting = {}
local lastId = 0

-- Returns the id under which the client will call the function, once.
function Callbacks.Once(callback)
    lastId = lastId + 1
    waiting[lastId] = callback
    return lastId
end

function ScriptUtil_InvokeFun_Param_Number_Object(id, number, object)
    local callback = waiting[id]
    waiting[id] = nil
    if callback then
        callback(number, object)
    end
end

return Callbacks
