-- The game server's messages; tools/serve/game/sample_game.h lists them. Set the "on" functions to hear them.
local struct = require("struct")

local Connection = {}

local LOGIN, LOGIN_RESULT, SCENE_CHANGE, SAY, SAID, TRAVEL = 1001, 1002, 1100, 1201, 1202, 1301
local BODY_START = 5

local client

local readers = {
    [LOGIN_RESULT] = { layout = "<i4", listener = "onLoginResult" },
    [SCENE_CHANGE] = { layout = "<i4", listener = "onSceneChange" },
    [SAID] = { layout = "<ss", listener = "onSaid" },
}

local function Receive(message)
    local reader = readers[struct.unpack("<I2", message)]
    local listener = reader and Connection[reader.listener]
    if listener then
        listener(struct.unpack(reader.layout, message, BODY_START))
    end
end

local function Send(id, layout, ...)
    client:SendMsg(struct.pack("<I2I2" .. layout, id, 0, ...))
end

function Connection.Close()
    if client then
        client:Clear()
        client:Disconnect()
        client = nil
    end
end

function Connection.Open(server, done)
    Connection.Close()
    client = WebGLSocketNetClient.CreateNetClient()
    client:Connect(server.host, server.port, false, function(isConnected)
        if isConnected then
            WebGLSocketNetClient.ListenMessage(client, Receive)
            WebGLSocketNetClient.ListenDisconnect(client, Connection.onDisconnect)
            client:StartReceive()
        end
        done(isConnected)
    end)
end

function Connection.Login(name, password)
    Send(LOGIN, "ss", name, password)
end

function Connection.Say(text)
    Send(SAY, "s", text)
end

function Connection.Travel(sceneId)
    Send(TRAVEL, "i4", sceneId)
end

return Connection
