-- The player's choices, which outlast a restart.
local Settings = {}

local Sound = require("game/sound")

local Stored = Vellum.StoredSettings

function Settings.GetQuality()
    return Stored.GetInt("quality", 0)
end

function Settings.SetQuality(level)
    Stored.SetInt("quality", level)
    Korbelt.QualityConfig.QualityLevel = level
end

function Settings.GetVolume()
    return Stored.GetFloat("volume", 0.7)
end

function Settings.SetVolume(volume)
    Stored.SetFloat("volume", volume)
    Sound.SetVolume(volume)
end

function Settings.GetLanguage()
    return Stored.GetInt("UseLanguage", 0)
end

-- The client reads this as it starts.
function Settings.SetLanguage(language)
    Stored.SetInt("UseLanguage", language)
end

function Settings.Apply()
    Settings.SetQuality(Settings.GetQuality())
    Settings.SetVolume(Settings.GetVolume())
end

return Settings
