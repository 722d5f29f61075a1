-- The music and the interface's clicks, through the audio manager. All of them play through one mixer, whose volume
-- is the player's.
local AudioManager = Korbelt.AudioManager

local Sound = {}

local BUNDLE = "sounds"
local CLICK = "click.asset"

local volume = 1
local mixer, music
-- The items that clicks have named, by bundle and asset.
local items = {}
-- The pools refuse a second load from a bundle that is still on its way, so the loads go one at a time.
local isLoading = false

local function Load(bundleName, assetName, class, done)
    isLoading = true
    AssetLoadPools.LoadAsset(bundleName, assetName, class, function(_, asset)
        isLoading = false
        if asset then
            done(asset)
        end
    end, WebGLLoadUtility.LoadPriority.High, false)
end

local function Key(bundleName, assetName)
    return bundleName .. "/" .. assetName
end

function Sound.Start()
    Load(BUNDLE, "volume.asset", Vellum.AudioMixerGroup, function(group)
        mixer = group
        mixer.volume = volume
        Load(BUNDLE, "valley.asset", Korbelt.AudioItem, function(item)
            music = AudioManager.Play(item)
            Load(BUNDLE, CLICK, Korbelt.AudioItem, function(click)
                items[Key(BUNDLE, CLICK)] = click
            end)
        end)
    end)
end

-- The manager outlives a restart, which starts the music anew.
function Sound.Stop()
    if music then
        music:Stop()
        music = nil
    end
end

function Sound.SetVolume(value)
    volume = value
    if mixer and not IsNil(mixer) then
        mixer.volume = value
    end
end

-- The client calls this for the click of a button, with the names that the button's template gives. A click before
-- its sound has arrived is silent.
function Sound.Play(bundleName, assetName)
    local key = Key(bundleName, assetName)
    -- A scene switch may unload what no scene holds; it is then loaded again.
    if items[key] and not IsNil(items[key]) then
        AudioManager.Play(items[key])
    elseif not isLoading then
        Load(bundleName, assetName, Korbelt.AudioItem, function(item)
            items[key] = item
            AudioManager.Play(item)
        end)
    end
end

return Sound
