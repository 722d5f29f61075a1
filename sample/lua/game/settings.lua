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

-- Applies what is stored, or the defaults, without storing them: what this client did not choose must not be saved
-- over what another client on the same data folder chose meanwhile.
function Settings.Apply()
    Korbelt.QualityConfig.QualityLevel = Settings.GetQuality()
    Sound.SetVolume(Settings.GetVolume())
end

return Settings
