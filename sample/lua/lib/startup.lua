-- The client runs this when the login pack has come. It fetches the other packs.
require("lib/callbacks")
require("lib/client_hooks")
local LoadingView = require("lib/loading_view")

local function OnScriptsLoaded(isSuccess)
    LoadingView.SetStatus(isSuccess and "加载完成" or "加载失败")
    print(isSuccess and "the sample is ready" or "the sample's scripts could not be downloaded")
end

GameRoot.Instance:PreDownloadLuaBundles()
GameRoot.Instance:DownloadGameLuaBundles(LoadingView.SetProgress, OnScriptsLoaded)
