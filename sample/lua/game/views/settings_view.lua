local Settings = require("game/settings")
local SceneSnapshot = require("game/views/scene_snapshot")
local Texts = require("game/texts")
local Townsfolk = require("game/townsfolk")
local View = require("game/views/view")

local LANGUAGES = { "中文", "English" }

return View.Window("settings", function(view)
    view:Offer("Panel/Quality", Texts.qualities, Settings.GetQuality()).onValueChanged:AddListener(Settings.SetQuality)
    view:Offer("Panel/Language", LANGUAGES, Settings.GetLanguage()).onValueChanged:AddListener(Settings.SetLanguage)

    local volume = view:Get("Panel/Volume", Vellum.Slider)
    volume.value = Settings.GetVolume()
    volume.onValueChanged:AddListener(Settings.SetVolume)

    view:OnClick("Panel/Hat", function()
        Townsfolk.SetHatted(not Townsfolk.isHatted)
    end)

    view:OnClick("Panel/Restart", function()
        GameRoot.Instance:Restart()
    end)
end, SceneSnapshot.Take, SceneSnapshot.Give)
