-- The client runs this when the login pack has come. It fetches the other packs, and starts the game from them.
require("lib/callbacks")
require("lib/client_hooks")
local LoadingView = require("lib/loading_view")

local function OnScriptsLoaded(isSuccess)
    if isSuccess then
        require("game/game").Start()
    else
        LoadingView.SetStatus("加载失败")
    end
end

GameRoot.Instance:PreDownloadLuaBundles()
GameRoot.Instance:DownloadGameLuaBundles(LoadingView.SetProgress, OnScriptsLoaded)
